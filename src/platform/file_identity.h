// Which file a descriptor or a name designates, by device and inode number: two names (or a
// name and an open descriptor) are the same file exactly when these agree, whatever links
// lead to them.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace vorn {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

inline FileIdentity identityOf(const struct stat& info) {
  return {info.st_dev, info.st_ino};
}

// Nothing when the descriptor is not open.
inline std::optional<FileIdentity> descriptorIdentity(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return identityOf(info);
}

}  // namespace vorn
