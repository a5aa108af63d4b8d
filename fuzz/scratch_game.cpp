/*
 * Implements the scratch game file in a fresh private directory, held open through a raw
 * descriptor for writing, while the Game opens the same path by name for its own reads. restore()
 * checks that the descriptor still names the file under the path before rewriting the original
 * bytes. read() opens the path anew each time, so it sees a file renamed over it. changedOffsets
 * compares two byte images, counting any length difference as changed bytes.
 */
#include "fuzz/scratch_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "model/versions.h"

namespace vorn::fuzz {

namespace {

// Prefers /dev/shm when it is writable, then a non-empty TMPDIR, then /tmp; a failing mkdtemp
// throws rather than returning a half-made name.
std::string makeDirectory() {
  std::string base = "/dev/shm";
  if (::access(base.c_str(), W_OK) != 0) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  }
  std::string pattern = base + "/vorn2-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a directory in " + base);
  }
  return pattern;
}

}  // namespace

ScratchGame::ScratchGame(const builder::GameImage& image, std::uint32_t extra)
    : directory_(makeDirectory()), path_(directory_ + "/VORN2.EXE"), original_(image.bytes()) {
  // The padding must come first: write() refuses any span whose length differs from original_,
  // including the first write below.
  original_.resize(original_.size() + extra, 0);
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd_ < 0) throw std::runtime_error("cannot create " + path_);
  write(original_);
  // Set before openByName, which derives the required file size from game.version().
  game.versionIndex = image.versionIndex();
  openByName();
}

void ScratchGame::openByName() {
  if (!game.file.open(path_)) throw std::runtime_error("cannot open " + path_);
  game.file.setRequiredSize(requiredFileSize(game.version()));
}

void ScratchGame::restore() {
  struct stat byName {};
  struct stat open {};
  if (::stat(path_.c_str(), &byName) != 0 || ::fstat(fd_, &open) != 0) {
    throw std::runtime_error("cannot look at " + path_);
  }
  // A different inode or device means the name now designates another file and fd_ holds the old
  // one, so both the descriptor and the game are reopened before rewriting.
  if (byName.st_ino != open.st_ino || byName.st_dev != open.st_dev) {
    ::close(fd_);
    fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot open " + path_);
    openByName();
  }
  write(original_);
}

ScratchGame::~ScratchGame() {
  game.file.close();
  if (fd_ >= 0) ::close(fd_);
  ::unlink(path_.c_str());
  ::rmdir(directory_.c_str());
}

void ScratchGame::write(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != original_.size()) throw std::logic_error("scratch game size changed");
  const ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), 0);
  if (written != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot write " + path_);
  }
}

std::vector<std::uint8_t> ScratchGame::read() const {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path_);
  // One byte more than the original is asked for, so a grown file shows up: original 1000 bytes,
  // file 1200, got is 1001 and changedOffsets reports offset 1000.
  std::vector<std::uint8_t> bytes(original_.size() + 1);
  const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), 0);
  ::close(fd);
  if (got < 0) throw std::runtime_error("cannot read " + path_);
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

std::vector<std::uint32_t> changedOffsets(std::span<const std::uint8_t> before,
                                          std::span<const std::uint8_t> after) {
  std::vector<std::uint32_t> offsets;
  // Before 4 bytes and after 6 compares offsets 0 to 3, then appends 4 and 5.
  const std::size_t common = std::min(before.size(), after.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (before[i] != after[i]) offsets.push_back(static_cast<std::uint32_t>(i));
  }
  // A file that grew or shrank differs at every byte that only one of them has.
  for (std::size_t i = common; i < std::max(before.size(), after.size()); ++i) {
    offsets.push_back(static_cast<std::uint32_t>(i));
  }
  return offsets;
}

}  // namespace vorn::fuzz
