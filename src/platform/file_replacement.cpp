/*
 * Makes a uniquely named temporary file in the target's directory, gives it the target's owner and
 * permission bits, then flushes it and renames it over the target. After the rename it also syncs
 * the directory. Each function returns 0 or an errno value. TemporaryFile's destructor closes its
 * descriptor and unlinks the file unless a rename succeeded.
 */
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vorn {

namespace {

constexpr int kMaxTemporaryNameTries = 100;

void syncDirectory(const std::string& target) {
  const std::string directory = hostDirectory(target);
  const int fd =
      ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a directory; the rename has happened all the same.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string hostDirectory(const std::string& path) {
  const std::size_t at = path.find_last_of('/');
  // Keeps the trailing slash, so "a/b" gives "a/" and callers may append a name directly; a path
  // without any slash gives empty, meaning the current directory.
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string hostFileName(const std::string& path) {
  const std::size_t at = path.find_last_of('/');
  return at == std::string::npos ? path : path.substr(at + 1);
}

TemporaryFile::~TemporaryFile() {
  if (fd >= 0) ::close(fd);
  if (!path.empty() && !renamed) ::unlink(path.c_str());
}

int createTemporaryBeside(const std::string& target, TemporaryFile& file) {
  static unsigned counter = 0;
  const std::string stem =
      hostDirectory(target) + "." + hostFileName(target) + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < kMaxTemporaryNameTries; ++attempt) {
    const std::string candidate = stem + std::to_string(counter++) + ".tmp";
    // O_EXCL refuses an existing name, so a file already there is never reused. The static counter
    // keeps later calls from retrying names that earlier calls already took.
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file.path = candidate;
      file.fd = fd;
      return 0;
    }
    // Only a taken name or an interruption moves on to the next candidate.
    if (errno != EEXIST && errno != EINTR) return errno;
  }
  return EEXIST;
}

int takeOwner(const TemporaryFile& file, const struct stat& old) {
  return ::fchown(file.fd, old.st_uid, old.st_gid) == 0 ? 0 : errno;
}

int takeMode(const TemporaryFile& file, const struct stat& old) {
  return ::fchmod(file.fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

int flushAndClose(TemporaryFile& file) {
  if (::fsync(file.fd) != 0) return errno;
  const int fd = file.fd;
  file.fd = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

// The directory sync makes the new name itself durable.
int renameOver(TemporaryFile& file, const std::string& target) {
  if (::rename(file.path.c_str(), target.c_str()) != 0) return errno;
  file.renamed = true;
  syncDirectory(target);
  return 0;
}

}  // namespace vorn
