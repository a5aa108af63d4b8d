/*
 * Blocks every signal except the listed fault signals, saving the previous mask, and restores
 * exactly that saved mask when destroyed, so held signals arrive then.
 */
#include "platform/deferred_signals.h"

namespace vorn {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS};

}  // namespace

DeferredSignals::DeferredSignals() {
  sigset_t held;
  ::sigfillset(&held);
  for (int signal : kFaultSignals) ::sigdelset(&held, signal);
  ::sigprocmask(SIG_BLOCK, &held, &saved_);
}

DeferredSignals::~DeferredSignals() {
  ::sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace vorn
