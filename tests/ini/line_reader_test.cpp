// Reading text line by line: where lines end, how long they may be, and that neither a
// pipe nor a device in a file's place, nor a file of any size, can hang the reader or
// fill its memory.
#include "ini/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/game_file.h"
#include "support/child_process.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

constexpr LineRules kShortLines{4, true};
constexpr LineRules kNoEndMark{4, false};

std::vector<std::string> linesOf(std::string_view text, const LineRules& rules) {
  std::vector<std::string> lines;
  forEachLine(text, rules, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// The same text fed in pieces of the given size.
std::vector<std::string> linesInPieces(std::string_view text, const LineRules& rules,
                                       std::size_t size) {
  std::vector<std::string> lines;
  const LineHandler keep = [&](std::string_view line) { lines.emplace_back(line); };
  LineSplitter splitter(rules);
  for (std::size_t at = 0; at < text.size(); at += size) {
    if (!feedLines(splitter, text.substr(at, size), keep)) break;
  }
  finishLines(splitter, keep);
  return lines;
}

struct SplitCase {
  const char* name;
  std::string text;
  LineRules rules;
  std::vector<std::string> lines;
};

TEST(LineReader, LinesEndAtCrLfLfOrCrAndKeepAtMostTheirLength) {
  const std::vector<SplitCase> cases{
      {"every line end", "a\r\nb\nc\rd", kShortLines, {"a", "b", "c", "d"}},
      {"LF CR is two line ends", "a\n\rb", kShortLines, {"a", "", "b"}},
      {"empty lines count", "\r\n\r\na\r\n", kShortLines, {"", "", "a"}},
      {"no line after the last line end", "a\r", kShortLines, {"a"}},
      {"an empty text has no line", "", kShortLines, {}},
      {"the rest of a long line is skipped", "abcdefg\r\nhi", kShortLines, {"abcd", "hi"}},
      {"Ctrl-Z ends the line and the text",
       "ab\x1a"
       "cd\r\nef",
       kShortLines,
       {"ab"}},
      {"Ctrl-Z after a line end adds no line",
       "ab\r\n\x1a"
       "cd",
       kShortLines,
       {"ab"}},
      {"Ctrl-Z in a skipped part", "abcdef\x1aghi", kShortLines, {"abcd"}},
      {"Ctrl-Z as any byte",
       "ab\x1a"
       "cd\r\nef",
       kNoEndMark,
       {"ab\x1a"
        "c",
        "ef"}},
      {"NUL and high bytes are characters",
       std::string("\0\xff\r\n", 4),
       kShortLines,
       {std::string("\0\xff", 2)}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linesOf(c.text, c.rules), c.lines);
    // Wherever the pieces are cut (between CR and LF too), the lines are the same.
    for (std::size_t size = 1; size <= c.text.size(); ++size) {
      EXPECT_EQ(linesInPieces(c.text, c.rules, size), c.lines) << "pieces of " << size;
    }
  }
}

// A line of ten megabytes and a hundred thousand lines behind it: the reader holds one
// piece and one line of at most the line length, never the text.
TEST(LineReader, ALongTextIsReadInBoundedMemory) {
  std::string text(10 * 1024 * 1024, 'x');
  text += "\r\n";
  for (int i = 0; i < 100000; ++i) text += "line\r\n";
  text += "last";
  std::istringstream in(text);
  LineSplitter splitter(kProfileLineRules);
  const std::size_t capacity = splitter.line.capacity();
  std::size_t lines = 0;
  std::size_t longest = 0;
  std::string last;
  const LineHandler count = [&](std::string_view line) {
    ++lines;
    longest = std::max(longest, line.size());
    last = line;
  };
  for (std::size_t at = 0; at < text.size(); at += kLineReadPiece) {
    feedLines(splitter, std::string_view(text).substr(at, kLineReadPiece), count);
    ASSERT_EQ(splitter.line.capacity(), capacity) << "the line buffer grew at " << at;
  }
  finishLines(splitter, count);
  EXPECT_LE(capacity, 2 * kProfileLineRules.maxLength);
  EXPECT_EQ(lines, 100002u);
  EXPECT_EQ(longest, 255u);
  EXPECT_EQ(last, "last");

  lines = 0;
  forEachLineOfStream(in, "standard input", kProfileLineRules, count);
  EXPECT_EQ(lines, 100002u);
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// What forEachLineOfFile makes of a path, in a child process that may take two seconds.
std::string readInChild(const std::string& path, TextFileRead expected,
                        const std::vector<std::string>& expectedLines = {}) {
  return testing::runInChild(
      [&] {
        std::vector<std::string> lines;
        const TextFileRead read = forEachLineOfFile(
            path, kProfileLineRules, [&](std::string_view line) { lines.emplace_back(line); });
        return read == expected && lines == expectedLines;
      },
      {2, 0});
}

TEST(LineReader, OnlyARegularFileIsRead) {
  const std::string file = testing::tempPath("profile.ini");
  writeFile(file, "[Construct]\r\nTrike=1\r\n");
  const std::string link = testing::tempPath("link.ini");
  ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
  const std::string fifo = testing::tempPath("fifo.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string toZero = testing::tempPath("zero.ini");
  ASSERT_EQ(::symlink("/dev/zero", toZero.c_str()), 0);
  const std::string directory = testing::tempPath("dir.ini");
  ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);

  EXPECT_EQ(readInChild(file, TextFileRead::Done, {"[Construct]", "Trike=1"}), "");
  EXPECT_EQ(readInChild(link, TextFileRead::Done, {"[Construct]", "Trike=1"}), "");
  EXPECT_EQ(readInChild(fifo, TextFileRead::NotRegular), "") << "a FIFO without a writer";
  EXPECT_EQ(readInChild(toZero, TextFileRead::NotRegular), "") << "a link to /dev/zero";
  EXPECT_EQ(readInChild(directory, TextFileRead::NotRegular), "");
  EXPECT_EQ(readInChild(testing::tempPath("none.ini"), TextFileRead::Missing), "");
  EXPECT_EQ(readInChild(file + "/below", TextFileRead::Missing), "");

  // A FIFO that a writer holds open, with the text waiting in it, is refused all the same.
  const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "[Construct]\r\n", 13), 13);
  EXPECT_EQ(readInChild(fifo, TextFileRead::NotRegular), "");
  ::close(writer);
}

TEST(LineReader, AFileThatCannotBeReadThrowsNamingIt) {
  const std::string directory = testing::tempPath("dir.ini");
  ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
  try {
    forEachLineOf(::open(directory.c_str(), O_RDONLY | O_CLOEXEC), directory, kProfileLineRules,
                  [](std::string_view) {});
    ADD_FAILURE() << "no IoError";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()), "\"" + directory + "\": read: Is a directory");
  }
}

}  // namespace
}  // namespace vorn
