// Replacing a file by a complete new one: the new contents go to a temporary file in the
// same directory, which is flushed to disk and then renamed over the old name, so that the
// name designates either the old file or the complete new one at every instant, whatever
// happens to the program or the machine. The temporary file is removed when the
// replacement does not happen.
//
// The functions return 0 or the system's error number; the callers say which file failed
// and how.
#pragma once

#include <sys/stat.h>

#include <string>

namespace vorn {

// The directory part of a host path, up to and including the last "/"; empty for a name
// without one (the current directory).
std::string hostDirectory(const std::string& path);
std::string hostFileName(const std::string& path);

// A new file beside the one it is to replace. Closed when it ends, and removed unless the
// rename made it the real file.
struct TemporaryFile {
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  std::string path;
  int fd = -1;
  bool renamed = false;
};

// Creates an empty file in the directory of target, hidden and named after it and this
// process (".NAME.PID.N.tmp"), with mode 0666 less the umask, as any new file.
int createTemporaryBeside(const std::string& target, TemporaryFile& file);

// Gives the temporary file the owner and group of old (only the superuser may give a file
// away; EPERM otherwise), then its permissions.
int takeOwner(const TemporaryFile& file, const struct stat& old);
int takeMode(const TemporaryFile& file, const struct stat& old);

// Flushes the temporary file to disk and closes it: a write error that the system reports
// only now (a full disk on a network file system) comes out here.
int flushAndClose(TemporaryFile& file);
// Renames the closed temporary file over target, then flushes the directory, so that the
// new name survives a crash as well.
int renameOver(TemporaryFile& file, const std::string& target);

}  // namespace vorn
