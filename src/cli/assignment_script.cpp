#include "cli/assignment_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>

#include "ini/line_reader.h"

namespace vorn {

namespace {

// Only LF ends a line. A line keeps the longest text allowed, the CR of a CR LF after it and
// one byte more, so that a longer line, cut there, is still seen to be too long.
constexpr LineRules kScriptLineRules{kMaxScriptLineLength + 2, false, false};

bool isComment(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && static_cast<unsigned char>(line[at]) <= 32) ++at;
  return at == line.size() || line[at] == '#' || line[at] == ';';
}

// Numbers the lines the reader gives, drops the CR of a CR LF, and hands on every line that
// is not a comment.
LineHandler scriptLines(const ScriptLineHandler& onLine) {
  return [&onLine, number = 0](std::string_view line) mutable {
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxScriptLineLength) {
      onLine({number, {}, true});
    } else if (!isComment(line)) {
      onLine({number, line, false});
    }
  };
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
    return readLinesOfStream(in, kScriptLineRules, scriptLines(onLine)) ? std::string()
                                                                        : failure(path, EIO);
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failure(path, errno);
  struct stat info {};
  int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
  if (error == 0) error = readLinesOf(fd, kScriptLineRules, scriptLines(onLine));
  ::close(fd);
  return error == 0 ? std::string() : failure(path, error);
}

}  // namespace vorn
