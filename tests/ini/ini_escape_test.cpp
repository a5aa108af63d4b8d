// The escapes of game texts in the rules dump and the profile: which bytes they replace,
// and that a profile name can be told back into the name it came from.
#include "ini/ini_escape.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace vorn {
namespace {

TEST(IniEscape, ControlBytesInCaretNotation) {
  EXPECT_EQ(caretText("Evil\r\n[Construct]"), "Evil^M^J[Construct]");
  EXPECT_EQ(caretText(std::string("\0\x1a\x1b\x1e\x1f\x7f", 6)), "^@^Z^[^^^_^?");
  EXPECT_EQ(caretText("a^b=c;d [e] \x80\xff"), "a^b=c;d [e] \x80\xff") << "all else as it is";
}

TEST(IniEscape, ProfileNamesEscapeWhatTheReaderGivesAMeaning) {
  EXPECT_EQ(profileName("Trike"), "Trike");
  EXPECT_EQ(profileName("Evil\r\n[Construct]"), "Evil^M^J[Construct]");
  EXPECT_EQ(profileName("[Combat]"), "^(Combat]");
  EXPECT_EQ(profileName("a=b;c^d"), "a^:b^,c^!d");
  EXPECT_EQ(profileName("\x1a\x7f"), "^Z^?");
  EXPECT_EQ(profileName("Quad \x8e"), "Quad \x8e");
}

// The name a profile text stands for; empty when the text is no escaped name.
std::optional<std::string> unescapeProfileName(std::string_view text) {
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kEscapeMark) {
      name.push_back(text[i]);
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    const char letter = text[i];
    if (letter >= '@' && letter <= '_') {
      name.push_back(static_cast<char>(letter - '@'));
    } else if (letter == '?') {
      name.push_back(127);
    } else if (letter == '!' || letter == ':' || letter == ',' || (letter == '(' && i == 1)) {
      name.push_back(letter == '!' ? '^' : letter == ':' ? '=' : letter == ',' ? ';' : '[');
    } else {
      return std::nullopt;
    }
  }
  return name;
}

// Over names of any bytes: the escaped name holds no byte that the reader gives a meaning
// to, takes at most two characters per byte, and stands for exactly the name it came from.
TEST(IniEscape, EveryProfileNameReadsBackAsItself) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 100);
  const std::string specials = "^=;[]\r\n\x1a ";
  for (int round = 0; round < 5000; ++round) {
    std::string name(static_cast<std::size_t>(length(random)), ' ');
    for (char& c : name) {
      c = byte(random) < 64 ? specials[static_cast<std::size_t>(byte(random)) % specials.size()]
                            : static_cast<char>(byte(random));
    }
    const std::string text = profileName(name);
    ASSERT_LE(text.size(), 2 * name.size());
    for (const char c : text) {
      ASSERT_TRUE(static_cast<unsigned char>(c) >= 32 && c != 127 && c != '=' && c != ';')
          << "byte " << static_cast<int>(static_cast<unsigned char>(c));
    }
    ASSERT_FALSE(!text.empty() && text.front() == '[');
    ASSERT_EQ(unescapeProfileName(text), name);
  }
}

// Every text without the mark itself, of every byte, reads back as written; a mark that
// begins no escape stands for itself.
TEST(IniEscape, CaretTextReadsBackAsItself) {
  std::string everyByte;
  for (int c = 0; c < 256; ++c) {
    if (c != kEscapeMark) everyByte.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(caretUndone(caretText(everyByte)), everyByte);
  EXPECT_EQ(caretUndone("^M^J^@^?^_"), std::string("\r\n\0\x7f\x1f", 5));
  EXPECT_EQ(caretUndone("^a ^! ^"), "^a ^! ^");
}

}  // namespace
}  // namespace vorn
