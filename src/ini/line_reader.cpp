/*
 * Reads text as lines with memory bounded by the rules and not by the input. Every source shares
 * one LineSplitter: forEachLine hands over a whole string, readLinesOf 64 KiB pieces from a
 * descriptor, readLinesOfStream pieces of a stream. Each piece goes through feedLines, and
 * finishLines is called once at the end so that a last line without a line end is still handed
 * over. forEachLineOfFile opens the file without blocking, checks that it is regular, and only
 * then reads it through forEachLineOf.
 */
#include "ini/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <vector>

#include "base/io_error.h"

namespace vorn {

namespace {

// Old editors mark the end of a text with Ctrl-Z; nothing after it belongs to the text.
constexpr char kEndOfText = 26;

// Every failure becomes an IoError of the form "\"name\": what: message of errno".
[[noreturn]] void fail(const std::string& name, const char* what, int error) {
  throw IoError("\"" + name + "\": " + what + ": " + std::strerror(error));
}

// Resetting lineStarted here keeps finishLines from handing the same line over a second time.
void endLine(LineSplitter& splitter, const LineHandler& onLine) {
  onLine(splitter.line);
  splitter.line.clear();
  splitter.lineStarted = false;
}

// Closes the descriptor when reading ends early; close() hands it over and reports the
// error of the close itself.
struct OpenFile {
  explicit OpenFile(int descriptor) : fd(descriptor) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
  // Setting fd to -1 stops the destructor from closing the descriptor again.
  int close() {
    const int result = ::close(fd);
    fd = -1;
    return result;
  }
  int fd;
};

}  // namespace

LineSplitter::LineSplitter(const LineRules& lineRules) : rules(lineRules) {
  line.reserve(rules.maxLength);
}

bool feedLines(LineSplitter& splitter, std::string_view piece, const LineHandler& onLine) {
  for (const char c : piece) {
    if (splitter.ended) break;
    // afterCr outlives the call, so a CR ending one piece and an LF starting the next make a
    // single line end: "a\r" then "\nb" gives "a" and "b", with no empty line between. It is
    // cleared on every character, so only an LF directly after the CR is skipped.
    const bool lfOfCrLf = splitter.afterCr && c == '\n';
    splitter.afterCr = false;
    if (lfOfCrLf) continue;
    // A line in progress at the Ctrl-Z is still handed over; the loop's first check then drops the
    // rest of this piece and every later one.
    if (c == kEndOfText && splitter.rules.endOfTextMark) {
      splitter.ended = true;
      if (splitter.lineStarted) endLine(splitter, onLine);
    } else if (c == '\n' || (c == '\r' && splitter.rules.crEndsLine)) {
      splitter.afterCr = c == '\r';
      endLine(splitter, onLine);
    } else {
      splitter.lineStarted = true;
      // Characters past maxLength are dropped, but the line still counts as started: with 255, a
      // 300-character line arrives as its first 255 characters.
      if (splitter.line.size() < splitter.rules.maxLength) splitter.line.push_back(c);
    }
  }
  return !splitter.ended;
}

void finishLines(LineSplitter& splitter, const LineHandler& onLine) {
  // Nothing is handed over after a Ctrl-Z (which already ended its line) or right after a line
  // end; setting ended makes a second call do nothing.
  if (!splitter.ended && splitter.lineStarted) endLine(splitter, onLine);
  splitter.ended = true;
}

void forEachLine(std::string_view text, const LineRules& rules, const LineHandler& onLine) {
  LineSplitter splitter(rules);
  feedLines(splitter, text, onLine);
  finishLines(splitter, onLine);
}

int readLinesOf(int fd, const LineRules& rules, const LineHandler& onLine) {
  LineSplitter splitter(rules);
  std::vector<char> piece(kLineReadPiece);
  for (;;) {
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got < 0) {
      // An interrupted read is retried; any other error is returned, and lines already handed over
      // stay handled.
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    // After a Ctrl-Z the rest of the descriptor is left unread, and finishLines is not needed.
    if (!feedLines(splitter, {piece.data(), static_cast<std::size_t>(got)}, onLine)) return 0;
  }
  finishLines(splitter, onLine);
  return 0;
}

void forEachLineOf(int fd, const std::string& name, const LineRules& rules,
                   const LineHandler& onLine) {
  if (const int error = readLinesOf(fd, rules, onLine); error != 0) fail(name, "read", error);
}

bool readLinesOfStream(std::istream& in, const LineRules& rules, const LineHandler& onLine) {
  LineSplitter splitter(rules);
  std::vector<char> piece(kLineReadPiece);
  // A short last read sets the stream's fail state, which ends the loop only after its gcount
  // bytes have been fed; bad() then tells a real failure from the end of the input.
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > 0 && !feedLines(splitter, {piece.data(), got}, onLine)) return true;
  }
  if (in.bad()) return false;
  finishLines(splitter, onLine);
  return true;
}

void forEachLineOfStream(std::istream& in, const std::string& name, const LineRules& rules,
                         const LineHandler& onLine) {
  if (!readLinesOfStream(in, rules, onLine)) {
    throw IoError("\"" + name + "\": read: input/output error");
  }
}

TextFileRead forEachLineOfFile(const std::string& path, const LineRules& rules,
                               const LineHandler& onLine) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // These three errors mean that nothing usable is at the path; any other open error throws.
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return TextFileRead::Missing;
    fail(path, "open", errno);
  }
  // From here on, a throw or an early return closes the descriptor through the destructor.
  OpenFile file{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) fail(path, "open", errno);
  if (!S_ISREG(info.st_mode)) return TextFileRead::NotRegular;
  forEachLineOf(fd, path, rules, onLine);
  // A close error is reported even though every line has already been handed to onLine.
  if (file.close() != 0) fail(path, "close", errno);
  return TextFileRead::Done;
}

}  // namespace vorn
