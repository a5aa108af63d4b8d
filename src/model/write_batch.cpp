#include "model/write_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace vorn {

namespace {

constexpr std::size_t kCopyBufferSize = 1 << 16;

bool copyRange(int from, int to, off_t start, off_t end) {
  std::vector<char> buffer(kCopyBufferSize);
  for (off_t at = start; at < end;) {
    const auto wanted = static_cast<std::size_t>(std::min<off_t>(end - at, kCopyBufferSize));
    const ssize_t got = ::pread(from, buffer.data(), wanted, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put =
          ::pwrite(to, buffer.data() + done, static_cast<std::size_t>(got - done), at + done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
    }
    at += got;
  }
  return true;
}

// Copies the bytes of from into the empty file to. Holes stay holes where the file system
// says where they are, so a sparse file does not grow on disk.
bool copyContents(int from, int to, off_t size) {
  for (off_t at = 0; at < size;) {
    off_t data = ::lseek(from, at, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // only a hole up to the end
    off_t hole = data < 0 ? size : ::lseek(from, data, SEEK_HOLE);
    if (data < 0) data = at;  // a file system that cannot tell: everything is data
    if (hole < 0 || hole > size) hole = size;
    if (!copyRange(from, to, data, hole)) return false;
    at = hole;
  }
  return ::ftruncate(to, size) == 0;
}

std::string realPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return {};
  std::string text(resolved);
  std::free(resolved);
  return text;
}

}  // namespace

WriteBatch::WriteBatch(GameFile& file) : file_(file) {
  file_.checkIntact();
  if (!makeCopy()) dropCopy();
}

bool WriteBatch::makeCopy() {
  struct stat old {};
  if (::fstat(file_.fd_, &old) != 0 || old.st_nlink > 1) return false;
  target_ = realPath(file_.path());
  if (target_.empty() || createTemporaryBeside(target_, copy_) != 0) return false;
  struct stat made {};
  if (::fstat(copy_.fd, &made) != 0) return false;
  // A copy that another user would own is no replacement for the user's file.
  if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && takeOwner(copy_, old) != 0) {
    return false;
  }
  if (takeMode(copy_, old) != 0 || !copyContents(file_.fd_, copy_.fd, old.st_size)) return false;
  originalFd_ = file_.fd_;
  file_.fd_ = copy_.fd;
  copy_.fd = -1;  // the game file's handle owns it now
  file_.blocks_.clear();
  file_.renewSerial();
  inPlace_ = false;
  return true;
}

void WriteBatch::dropCopy() {
  if (copy_.fd >= 0) ::close(copy_.fd);
  copy_.fd = -1;
  if (!copy_.path.empty()) ::unlink(copy_.path.c_str());
  copy_.path.clear();
}

WriteBatch::~WriteBatch() {
  if (committed_ || inPlace_) return;
  ::close(file_.fd_);
  file_.fd_ = originalFd_;
  file_.blocks_.clear();
  file_.renewSerial();
  dropCopy();
}

void WriteBatch::commit() {
  if (committed_) return;
  if (::fsync(file_.fd_) != 0) file_.fail("write");
  if (!inPlace_) {
    // The name must still lead to the file that was read: another program may have put a
    // new file there meanwhile, which the copy must not replace unseen.
    struct stat original {};
    struct stat now {};
    if (::fstat(originalFd_, &original) != 0 || ::stat(target_.c_str(), &now) != 0 ||
        identityOf(original) != identityOf(now)) {
      file_.failChanged("the game file was removed or replaced meanwhile: nothing written");
    }
    if (const int error = renameOver(copy_, target_)) {
      errno = error;
      file_.fail("replace");
    }
    ::close(originalFd_);
    originalFd_ = -1;
  }
  committed_ = true;
}

}  // namespace vorn
