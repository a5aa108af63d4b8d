/*
 * Forks a child that runs a test's work under an alarm and an optional address-space cap, and
 * turns the way the child ended into a short string; the exit code carries the result back: 0 for
 * success, 1 for false or a thrown exception, 3 when the limit could not be set.
 */
#include "support/child_process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <fstream>

namespace vorn::testing {

namespace {

// The address space the process uses now, from /proc/self/statm (in pages).
std::size_t currentAddressSpace() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

std::string runInChild(const std::function<bool()>& work, const ChildLimits& limits) {
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(limits.seconds);
    if (limits.extraAddressSpace > 0) {
      // The cap is added to the current size of the forked copy, so 100 MB in use plus 50 MB extra
      // gives a 150 MB cap.
      const rlim_t bytes = currentAddressSpace() + limits.extraAddressSpace;
      const rlimit limit{bytes, bytes};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    }
    bool ok = false;
    try {
      ok = work();
    } catch (const std::exception&) {
      ok = false;
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  // A wait cut short by a signal is retried; any other failure leaves the child's end unknown.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return "lost the child";
  }
  if (WIFEXITED(status)) {
    if (WEXITSTATUS(status) == 0) return "";
    if (WEXITSTATUS(status) == 1) return "failed";
    return "exit status " + std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "timed out";
  return "ended by signal " + std::to_string(WTERMSIG(status));
}

bool addressSpaceIsUnlimited() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

}  // namespace vorn::testing
