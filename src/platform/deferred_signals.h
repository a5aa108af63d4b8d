// Holds back the signals that would end the program while a file is being replaced, so that
// the replacement is never left half done and its temporary file never left behind: a signal
// that arrives meanwhile takes effect, with its usual outcome, when the object ends (after
// the temporary file has been renamed or removed).
//
// The signals that a fault of the program itself raises (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGTRAP, SIGABRT, SIGSYS) are not held back; SIGKILL and SIGSTOP cannot be. Not for use
// around a wait that may last (writing into a pipe, reading a terminal): the user could no
// longer interrupt it.
#pragma once

#include <csignal>

namespace vorn {

class DeferredSignals {
 public:
  DeferredSignals();
  ~DeferredSignals();
  DeferredSignals(const DeferredSignals&) = delete;
  DeferredSignals& operator=(const DeferredSignals&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace vorn
