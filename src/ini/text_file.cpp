#include "ini/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/io_error.h"
#include "platform/deferred_signals.h"
#include "platform/file_replacement.h"

namespace vorn {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void fail(const std::string& path, const char* what, int error) {
  throw IoError("\"" + path + "\": " + what + ": " + std::strerror(error));
}

void refuseGameFile(const std::string& path, const struct stat& info, FileIdentity gameFile) {
  if (identityOf(info) == gameFile) {
    throw OutputOntoGameFile("\"" + path + "\" is the game file: nothing written");
  }
}

// Follows symbolic links from path to the name of what they finally designate, which need
// not exist yet (a dangling link makes its target be created, as a shell redirection does).
std::string resolveLinks(const std::string& userPath) {
  std::string current = userPath;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    for (;;) {
      const ssize_t got = ::readlink(current.c_str(), buffer.data(), buffer.size());
      if (got < 0) fail(userPath, "read link", errno);
      if (static_cast<std::size_t>(got) < buffer.size()) {
        const std::string target(buffer.data(), static_cast<std::size_t>(got));
        current =
            !target.empty() && target.front() == '/' ? target : hostDirectory(current) + target;
        break;
      }
      buffer.resize(buffer.size() * 2);
    }
  }
  fail(userPath, "open", ELOOP);
}

void writeAll(int fd, std::string_view contents, const std::string& userPath) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(userPath, "write", errno);
    }
    if (written == 0) fail(userPath, "write", ENOSPC);
    done += static_cast<std::size_t>(written);
  }
}

// Closes the descriptor when it goes out of scope (after a failure); close() hands it over
// and reports the error of the close itself.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int value) : fd(value) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int close() {
    const int result = ::close(fd);
    fd = -1;
    return result;
  }
};

// old is the regular file at target, whose permissions (and owner) the new one takes.
void replaceRegularFile(const std::string& target, const struct stat* old,
                        std::string_view contents, const std::string& userPath) {
  // Declared first, so that it ends last: the temporary file is renamed or removed before a
  // signal that arrived meanwhile ends the program.
  const DeferredSignals deferred;
  TemporaryFile file;
  if (const int error = createTemporaryBeside(target, file)) fail(userPath, "create", error);
  if (old != nullptr) {
    // Only the owner of a file or the superuser may give it away; the replacement then
    // belongs to whoever wrote it, as any newly written file does.
    takeOwner(file, *old);
    if (const int error = takeMode(file, *old)) fail(userPath, "create", error);
  }
  writeAll(file.fd, contents, userPath);
  if (const int error = flushAndClose(file)) fail(userPath, "write", error);
  if (const int error = renameOver(file, target)) fail(userPath, "replace", error);
}

// A device or a pipe cannot be replaced by renaming; it gets the text written into it.
// Signals are not held back here: a pipe may wait for its reader as long as it likes.
void writeIntoSpecialFile(const std::string& target, std::string_view contents,
                          FileIdentity gameFile, const std::string& userPath) {
  // Without a reader a pipe fails at once instead of blocking the editor.
  Descriptor file(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd < 0) fail(userPath, "open", errno);
  struct stat info {};
  // The name may have been given to another file since it was looked at.
  if (::fstat(file.fd, &info) == 0) refuseGameFile(userPath, info, gameFile);
  const int flags = ::fcntl(file.fd, F_GETFL);
  if (flags >= 0) ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);
  writeAll(file.fd, contents, userPath);
  if (file.close() != 0) fail(userPath, "close", errno);
}

// A path the user named: links are followed (the system follows them for a device or a
// pipe, including the links of /proc behind /dev/stdout).
void replaceFollowingLinks(const std::string& path, std::string_view contents,
                           FileIdentity gameFile) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return writeIntoSpecialFile(path, contents, gameFile, path);
    refuseGameFile(path, info, gameFile);
    return replaceRegularFile(resolveLinks(path), &info, contents, path);
  }
  if (errno != ENOENT) fail(path, "create", errno);
  replaceRegularFile(resolveLinks(path), nullptr, contents, path);
}

// A default name: whatever is not a regular file there is replaced by one.
void replaceAtName(const std::string& path, std::string_view contents, FileIdentity gameFile) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) fail(path, "create", errno);
    return replaceRegularFile(path, nullptr, contents, path);
  }
  if (S_ISDIR(info.st_mode)) fail(path, "open", EISDIR);
  if (!S_ISREG(info.st_mode)) return replaceRegularFile(path, nullptr, contents, path);
  refuseGameFile(path, info, gameFile);
  replaceRegularFile(path, &info, contents, path);
}

}  // namespace

void replaceTextFile(const std::string& path, std::string_view contents, AtName atName,
                     FileIdentity gameFile) {
  if (atName == AtName::Follow) {
    replaceFollowingLinks(path, contents, gameFile);
  } else {
    replaceAtName(path, contents, gameFile);
  }
}

bool textFileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace vorn
