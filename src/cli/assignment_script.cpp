#include "cli/assignment_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <vector>

namespace vorn {

namespace {

constexpr std::size_t kReadSize = 65536;

// One call reads up to size bytes into buffer: the count, 0 at the end, -1 on an error
// (errno tells which).
using ByteSource = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

bool isComment(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && static_cast<unsigned char>(line[at]) <= 32) ++at;
  return at == line.size() || line[at] == '#' || line[at] == ';';
}

class LineSplitter {
 public:
  explicit LineSplitter(const ScriptLineHandler& onLine) : onLine_(onLine) {}

  void take(std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      append(bytes.substr(0, end));
      if (end == std::string_view::npos) return;
      finishLine();
      bytes.remove_prefix(end + 1);
    }
  }

  // A last line without a line end counts as well.
  void finish() {
    if (started_) finishLine();
  }

 private:
  void append(std::string_view piece) {
    if (piece.empty()) return;
    started_ = true;
    if (tooLong_) return;
    if (line_.size() + piece.size() > kMaxScriptLineLength + 1) {
      // Kept one byte past the limit at most, for a CR that may still end the line.
      tooLong_ = true;
      line_.clear();
      line_.shrink_to_fit();
      return;
    }
    line_.append(piece);
  }

  void finishLine() {
    ++number_;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    if (!tooLong_ && line_.size() > kMaxScriptLineLength) tooLong_ = true;
    if (tooLong_) {
      onLine_({number_, {}, true});
    } else if (!isComment(line_)) {
      onLine_({number_, line_, false});
    }
    line_.clear();
    tooLong_ = false;
    started_ = false;
  }

  const ScriptLineHandler& onLine_;
  std::string line_;
  int number_ = 0;
  bool tooLong_ = false;
  bool started_ = false;
};

// Returns 0, or the error number of the source.
int readLines(const ByteSource& source, const ScriptLineHandler& onLine) {
  LineSplitter splitter(onLine);
  std::vector<char> buffer(kReadSize);
  for (;;) {
    const std::ptrdiff_t got = source(buffer.data(), buffer.size());
    if (got < 0) return errno != 0 ? errno : EIO;
    if (got == 0) break;
    splitter.take({buffer.data(), static_cast<std::size_t>(got)});
  }
  splitter.finish();
  return 0;
}

std::string failure(const std::string& path, int error) {
  return "cannot read script \"" + scriptName(path) + "\": " + std::strerror(error);
}

}  // namespace

std::string scriptName(const std::string& path) {
  return path == "-" ? "(standard input)" : path;
}

std::string readAssignmentScript(const std::string& path, std::istream& in,
                                 const ScriptLineHandler& onLine) {
  if (path == "-") {
    const int error = readLines(
        [&in](char* buffer, std::size_t size) -> std::ptrdiff_t {
          in.read(buffer, static_cast<std::streamsize>(size));
          if (in.bad()) return -1;
          return in.gcount();
        },
        onLine);
    return error == 0 ? std::string() : failure(path, error);
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failure(path, errno);
  struct stat info {};
  int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
  if (error == 0) {
    error = readLines(
        [fd](char* buffer, std::size_t size) -> std::ptrdiff_t {
          ssize_t got = 0;
          do {
            got = ::read(fd, buffer, size);
          } while (got < 0 && errno == EINTR);
          return got;
        },
        onLine);
  }
  ::close(fd);
  return error == 0 ? std::string() : failure(path, error);
}

}  // namespace vorn
