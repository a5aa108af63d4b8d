// --json: every document is valid JSON (checked by a strict reader here), and the texts in
// it are the glyphs of the game's bytes, so that a path and raw value taken from it work
// in --set again.
#include "cli/json_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

#include "builder/game_file_builder.h"
#include "model/catalogue.h"
#include "platform/terminal_text.h"
#include "support/command_run.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::CommandResult;
using testing::runCommandLine;

// A JSON value as RFC 8259 has it, read strictly: no trailing commas, no raw control
// characters in strings, only the escapes JSON knows, nothing after the document.
struct Json {
  // A default Json is Null with empty text, elements and members, which is also what parseJson
  // returns when reading fails; for a Bool, read() sets only the kind.
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  std::string text;  // String: decoded to UTF-8; Number: as written; Bool: "true"/"false"
  std::vector<Json> elements;
  // A member name seen twice is rejected while reading, so each key here is unique; std::map
  // orders members by name, so their order in the document is not kept.
  std::map<std::string, Json> members;

  // A missing member throws rather than returning an empty value, so a test that asks for a member
  // the output lacks stops at that line with the exception's message.
  const Json& operator[](const std::string& name) const {
    const auto found = members.find(name);
    if (found == members.end()) throw std::runtime_error("no member " + name);
    return found->second;
  }
};

// A recursive-descent reader over a string_view: at_ is the only state, advanced past each token.
// The reader does not own the text, so the text must outlive it; parseJson keeps both within one
// expression.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // Blanks after the value are allowed, but anything else fails, e.g. "[1] [2]" stops with "text
  // after the document at 4".
  Json document() {
    Json value = read();
    skipBlanks();
    if (at_ != text_.size()) fail("text after the document");
    return value;
  }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error(why + " at " + std::to_string(at_));
  }
  // Only the four blanks JSON allows are skipped; a form feed or vertical tab between tokens makes
  // the next step fail.
  void skipBlanks() {
    while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string::npos)
      ++at_;
  }
  // Skips blanks first, then consumes c only on a match, so a failed take leaves at_ on the first
  // non-blank character.
  bool take(char c) {
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
    return false;
  }
  void expect(char c) {
    if (!take(c)) fail(std::string("expected ") + c);
  }
  // No blanks are skipped here; read() has already skipped them. substr is clamped at the end of
  // the text, so a word cut short there simply does not match.
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  Json read() {
    skipBlanks();
    if (at_ >= text_.size()) fail("end of text");
    Json value;
    const char c = text_[at_];
    if (c == '{') {
      value.kind = Json::Kind::Object;
      ++at_;
      // An empty object is handled before the loop. After a comma, string() must find a quote, so
      // "{\"a\":1,}" fails with "expected a string" and trailing commas are rejected.
      if (take('}')) return value;
      do {
        skipBlanks();
        const std::string name = string();
        expect(':');
        if (!value.members.emplace(name, read()).second) fail("member twice: " + name);
      } while (take(','));
      expect('}');
    } else if (c == '[') {
      value.kind = Json::Kind::Array;
      ++at_;
      // As with objects, a comma must be followed by a value: in "[1,]" read() meets ']' and fails
      // with "not a value".
      if (take(']')) return value;
      do value.elements.push_back(read());
      while (take(','));
      expect(']');
    } else if (c == '"') {
      value.kind = Json::Kind::String;
      value.text = string();
    } else if (word("null")) {
    } else if (word("true") || word("false")) {
      value.kind = Json::Kind::Bool;
    } else {
      // Anything that is not another value is read as a number: an optional '-' and then digits.
      // "1.5" stops at '.', which the caller then rejects as an expected ',' or as text after the
      // document.
      value.kind = Json::Kind::Number;
      const std::size_t start = at_;
      if (text_[at_] == '-') ++at_;
      if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_])))
        fail("not a value");
      // "0" and "-0" pass, but "01" and "-012" fail, as JSON requires.
      if (text_[at_] == '0' && at_ + 1 < text_.size() &&
          std::isdigit(static_cast<unsigned char>(text_[at_ + 1])))
        fail("leading zero");
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
      // The number keeps its written form, e.g. "-2", and tests compare it as text, not as a
      // parsed value.
      value.text = std::string(text_.substr(start, at_ - start));
    }
    return value;
  }

  // Called with at_ on the opening quote; the text returned is decoded, with escapes replaced.
  std::string string() {
    if (at_ >= text_.size() || text_[at_] != '"') fail("expected a string");
    ++at_;
    std::string out;
    while (true) {
      if (at_ >= text_.size()) fail("unterminated string");
      const auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return out;
      // Bytes below 0x20 must be escaped in JSON. Bytes of 0x80 and above are copied unchecked, so
      // the decoded text is exactly the bytes that were written.
      if (c < 0x20) fail("raw control character");
      if (c != '\\') {
        out.push_back(static_cast<char>(c));
        continue;
      }
      if (at_ >= text_.size()) fail("unterminated escape");
      const char e = text_[at_++];
      // The two strings run in parallel: the escape letter's index in simple picks its character
      // in meaning, e.g. 'n' is at 5, giving '\n'.
      const std::string_view simple = "\"\\/bfnrt";
      const std::string_view meaning = "\"\\/\b\f\n\r\t";
      if (const std::size_t k = simple.find(e); k != std::string_view::npos) {
        out.push_back(meaning[k]);
      } else if (e == 'u') {
        if (at_ + 4 > text_.size()) fail("short \\u");
        const std::string hex(text_.substr(at_, 4));
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) fail("bad \\u");
        at_ += 4;
        appendUtf8(out, static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
      } else {
        fail("unknown escape");
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// A reading error becomes a non-fatal test failure showing the whole text, and a Null value is
// returned, so later size checks fail rather than crash.
Json parseJson(const std::string& text) {
  try {
    return JsonReader(text).document();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what() << " in\n" << text;
    return {};
  }
}

// Release indexes as GameImage's constructor takes them.
constexpr int k107Us = 3;
constexpr int k107Eu = 4;
constexpr int k107Tb = 5;
// Index of the Cost field among a unit's fields.
constexpr int kCost = 24;

// A name with every byte JSON and a terminal must take care of.
const std::string kAwkward = "Q\"uo\\te\x1b[1m\x01\x7f\x8e\xff/=";

std::string writeImage(const GameImage& image, const std::string& name = "VORN2.EXE") {
  const std::string path = testing::tempPath(name);
  image.writeTo(path);
  return path;
}

// Unit 0 gets a plain name and unit 1 the awkward one, with its Cost set to 0xFFFE, which --get
// shows as the Word -2.
GameImage fixture(int version = k107Us) {
  GameImage image(version);
  image.nameAllItems();
  image.setName(kUnits, 0, "Trike");
  image.setName(kUnits, 1, kAwkward);
  image.setField(kUnits, 1, kCost, 0xFFFE);
  return image;
}

// Each command is run on the fixture, on a second release whose file name holds a control byte,
// and on a --from script holding only a comment. Each must exit with 0 or 1, write nothing to
// stderr, end with a newline and parse strictly.
TEST(JsonOutput, EveryDocumentIsValidJson) {
  const std::string path = writeImage(fixture());
  const std::string other = writeImage(fixture(k107Tb), "other\x01.exe");
  const std::string empty = testing::writeTextFile("empty.txt", "# nothing\n");
  const std::vector<std::vector<std::string>> commands{
      {"--get", path, "--json", "Units/Trike/Cost"},
      {"--get", path, "--json", "Units/*/*"},
      {"--get", path, "--json", "--from", empty},
      {"--list", path, "--json"},
      {"--list", path, "--json", "Units"},
      {"--list", path, "--json", "Units/Trike"},
      {"--diff", path, path, "--json"},
      {"--diff", path, other, "--json"},
  };
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args[0] + " " + args.back());
    const CommandResult result = runCommandLine(args);
    // 1 is allowed because --diff of two different files exits with 1.
    EXPECT_LE(result.status, 1) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.ends_with("\n"));
    parseJson(result.out);
  }
}

TEST(JsonOutput, AFieldGivesItsNamesValueAndRawAsSetTakesThemBack) {
  const GameImage image = fixture();
  const std::string path = writeImage(image);
  const Json fields = parseJson(runCommandLine({"--get", path, "--json", "Units/#1/Cost"}).out);
  ASSERT_EQ(fields.elements.size(), 1u);
  const Json& field = fields.elements[0];
  const std::string glyphs = gameTextForTerminal(kAwkward);
  // The item's name holds "/", so the path gives the item by number while "item" carries the name
  // itself.
  EXPECT_EQ(field["path"].text, "Units/#1/Cost");  // a name holding "/" is no path
  EXPECT_EQ(field["section"].text, "Units");
  EXPECT_EQ(field["item"].text, glyphs);
  EXPECT_EQ(field["index"].text, "1");
  EXPECT_EQ(field["field"].text, "Cost");
  EXPECT_EQ(field["fieldIndex"].text, "24");
  EXPECT_EQ(field["type"].text, "Word");
  EXPECT_EQ(field["text"].text, "-2");
  EXPECT_EQ(field["raw"].text, "-2");
  // Turning the glyphs back to code page 437 restores the name's bytes, so no byte is lost in the
  // JSON.
  EXPECT_EQ(cp437FromTerminalText(field["item"].text), kAwkward);

  // Every field of an item: its path and raw value written back change no byte.
  const Json all = parseJson(runCommandLine({"--get", path, "--json", "Units/Trike/*"}).out);
  ASSERT_EQ(all.elements.size(), static_cast<std::size_t>(lastFieldIndex(kUnits) + 1));
  std::vector<std::string> assignments{"--set", path};
  for (const Json& each : all.elements) {
    // Only integer fields are written back; entries of any other type are skipped.
    if (each["type"].text == "Word" || each["type"].text == "Dword" ||
        each["type"].text == "SignedByte" || each["type"].text == "UnsignedByte") {
      assignments.push_back(each["path"].text + "=" + each["raw"].text);
    }
  }
  // Guards against a check that passes because almost nothing was written back.
  ASSERT_GT(assignments.size(), 10u);
  EXPECT_EQ(runCommandLine(assignments).status, 0);
  // Setting every field to its own raw value must leave the file byte for byte as it was.
  EXPECT_EQ(builder::readWholeFile(path), image.bytes());
}

TEST(JsonOutput, ListingsGiveKindsIndexesAndTypes) {
  const std::string path = writeImage(fixture());
  const Json sections = parseJson(runCommandLine({"--list", path, "--json"}).out);
  EXPECT_EQ(sections.elements.at(0)["name"].text, "Movement");
  EXPECT_EQ(sections.elements.at(0)["kind"].text, "section");
  const Json items = parseJson(runCommandLine({"--list", path, "--json", "Units"}).out);
  // Unit 1's awkward name is listed by number.
  EXPECT_EQ(items.elements.at(1)["name"].text, "#1");
  EXPECT_EQ(items.elements.at(1)["kind"].text, "item");
  EXPECT_EQ(items.elements.at(1)["index"].text, "1");
  const Json fields = parseJson(runCommandLine({"--list", path, "--json", "Units/Trike"}).out);
  EXPECT_EQ(fields.elements.at(kCost)["name"].text, "Cost");
  EXPECT_EQ(fields.elements.at(kCost)["type"].text, "Word");
  // A failed listing exits with 1 and prints nothing on stdout, so no partial JSON is emitted.
  const CommandResult bad = runCommandLine({"--list", path, "--json", "Nowhere"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
}

TEST(JsonOutput, ADiffGivesBothSides) {
  const GameImage a = fixture();
  GameImage b = a;
  b.setField(kUnits, 0, kCost, 150);
  const std::string pathA = writeImage(a, "a.exe");
  const CommandResult diff = runCommandLine({"--diff", pathA, writeImage(b, "b.exe"), "--json"});
  EXPECT_EQ(diff.status, 1);
  const Json document = parseJson(diff.out);
  EXPECT_EQ(document["a"].text, pathA);
  ASSERT_EQ(document["differences"].elements.size(), 1u);
  const Json& change = document["differences"].elements[0];
  EXPECT_EQ(change["section"].text, "Units");
  EXPECT_EQ(change["field"].text, "Cost");
  EXPECT_EQ(change["a"]["path"].text, "Units/Trike/Cost");
  // Unit 0's Cost was never set in the fixture, so side a holds 0 and side b the 150 set above.
  EXPECT_EQ(change["a"]["raw"].text, "0");
  EXPECT_EQ(change["b"]["text"].text, "150");

  const Json across = parseJson(
      runCommandLine({"--diff", writeImage(fixture(k107Eu)), writeImage(fixture(k107Tb)), "--json"})
          .out);
  // These releases differ by one file, which has no counterpart in b and so shows up with "b" set
  // to null.
  const auto onlyInA =
      std::find_if(across["differences"].elements.begin(), across["differences"].elements.end(),
                   [](const Json& difference) { return difference["b"].kind == Json::Kind::Null; });
  ASSERT_NE(onlyInA, across["differences"].elements.end());
  EXPECT_EQ((*onlyInA)["section"].text, "Files");
  EXPECT_EQ((*onlyInA)["a"]["item"].text, "Files 675");
  EXPECT_EQ((*onlyInA)["a"]["path"].text, "Files/Files 675");
  // A whole item present on one side only carries no "field" member.
  EXPECT_EQ((*onlyInA).members.count("field"), 0u);
}

TEST(JsonOutput, StringsEscapeWhatJsonMustAndKeepTheRest) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\n\r\t\x01\x1f\x7f", "\"\\n\\r\\t\\u0001\\u001f\\u007f\""},
      {"\xc3\xa9\xe2\x86\x90", "\"\xc3\xa9\xe2\x86\x90\""},          // é ← as they are
      {"\xff\xc3", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                  // not UTF-8: U+FFFD
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // a surrogate
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(jsonString(text), json) << text;
  // jsonGameText reads the bytes as code page 437 glyphs before quoting: 0x1B gives ← and 0x8E
  // gives Ä.
  EXPECT_EQ(jsonGameText("\x1b\x8e"), "\"\xe2\x86\x90\xc3\x84\"");  // ← Ä
}

}  // namespace
}  // namespace vorn
