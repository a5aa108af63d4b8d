// Text read line by line in memory that does not grow with the input: a file of any size,
// or one endless line, is read a piece at a time, and a line keeps only as many characters
// as the format has room for. Each format that is read line by line (the profile, the
// assignment scripts of the command line) gives its rules.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vorn {

struct LineRules {
  std::size_t maxLength;  // characters a line keeps; the rest of a longer line is skipped
  bool endOfTextMark;     // a Ctrl-Z (26) ends the line it stands in and the whole text
  // Lines end at CR LF, LF or CR; false: only at LF, a CR being a character of the line.
  bool crEndsLine = true;
};

// The profile's lines: 255 characters, and the Ctrl-Z that old editors put at the end.
inline constexpr LineRules kProfileLineRules{255, true};

// Bytes read from a file at a time.
inline constexpr std::size_t kLineReadPiece = 64 * 1024;

using LineHandler = std::function<void(std::string_view line)>;

// Splits text that arrives piece by piece into lines. A line that ends with its text and
// no line end counts; an empty text or a final line end gives no empty line after it.
struct LineSplitter {
  explicit LineSplitter(const LineRules& lineRules);
  LineRules rules;
  std::string line;          // the current line, never longer than rules.maxLength
  bool lineStarted = false;  // the current line has a character (kept or skipped)
  bool afterCr = false;      // the last piece ended with CR: an LF next belongs to it
  bool ended = false;        // a Ctrl-Z ended the text
};

// Hands every line that piece completes to onLine; false once the text has ended.
bool feedLines(LineSplitter& splitter, std::string_view piece, const LineHandler& onLine);
// Hands over the last line when the text ends without a line end.
void finishLines(LineSplitter& splitter, const LineHandler& onLine);

// Every line of a text in memory.
void forEachLine(std::string_view text, const LineRules& rules, const LineHandler& onLine);

// Every line of what the descriptor delivers, to its end or to a Ctrl-Z (where reading
// stops). Returns 0, or the error number of a read that failed.
int readLinesOf(int fd, const LineRules& rules, const LineHandler& onLine);
// The same, throwing IoError naming name when a read fails.
void forEachLineOf(int fd, const std::string& name, const LineRules& rules,
                   const LineHandler& onLine);

// Every line of a stream (standard input), read a piece at a time. Returns false when the
// stream failed.
bool readLinesOfStream(std::istream& in, const LineRules& rules, const LineHandler& onLine);
// The same, throwing IoError naming name when the stream fails.
void forEachLineOfStream(std::istream& in, const std::string& name, const LineRules& rules,
                         const LineHandler& onLine);

enum class TextFileRead {
  Done,        // the file was read
  Missing,     // nothing of that name
  NotRegular,  // a directory, a pipe, a device: not read (it could block or never end)
};

// Every line of the regular file at path (or of what a symbolic link there designates).
// The file is opened without blocking and its type checked before anything is read, so a
// FIFO cannot hang the caller and a device such as /dev/zero cannot fill memory. Throws
// IoError naming path when the file exists but cannot be opened or read.
TextFileRead forEachLineOfFile(const std::string& path, const LineRules& rules,
                               const LineHandler& onLine);

}  // namespace vorn
