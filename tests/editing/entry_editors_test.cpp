// The typed entry editors: what each key does to the line, which entries are written and
// which leave the game file byte for byte unchanged.
#include "editing/entry_editors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <tuple>
#include <vector>

#include "builder/game_file_builder.h"
#include "editing/edit_test_support.h"
#include "model/catalogue.h"
#include "model/game.h"
#include "platform/keys.h"
#include "platform/memory_console.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::clearLine;
using testing::extended;
using testing::fieldBytes;
using testing::Keys;
using testing::openAndType;
using testing::selectField;
using testing::TestEditor;
using testing::typed;
using Bytes = std::vector<std::uint8_t>;

// A field of item 0: its section and its field index as counted by selectField, plus its width in
// bytes, which is how many bytes are read back for comparison.
struct FieldAt {
  int section;
  int field;
  int width;
};
// The values named here are set by entryFixture. The name reference is left as GameImage makes it.
constexpr FieldAt kSignedByte{kUnits, 28, 1};  // Build icon order, holding 5
constexpr FieldAt kWord{kUnits, 21, 2};        // Hit points, holding 0x1234
constexpr FieldAt kDword{kFiles, 1, 4};        // File size, holding 7
constexpr FieldAt kNameRef{kUnits, 1, 4};      // Name string reference
constexpr FieldAt kLetter{kHouses, 7, 1};      // Voice prefix letter, holding 'A'

// These are the opening keys. Enter opens the data type's own editor, F3 the hexadecimal entry, F4
// the signed decimal entry and F5 the unsigned decimal entry, as their popup titles show.
const Keys kEnter = typed("\r");
const Keys kF3 = extended(key::F3);
const Keys kF4 = extended(key::F4);
const Keys kF5 = extended(key::F5);

GameImage entryFixture() {
  GameImage image(3);
  image.setName(kUnits, 0, "Carryall");
  image.setField(kSignedByte.section, 0, kSignedByte.field, 5);
  image.setField(kWord.section, 0, kWord.field, 0x1234);
  image.setField(kDword.section, 0, kDword.field, 7);
  image.setField(kLetter.section, 0, kLetter.field, 'A');
  return image;
}

// An entry either writes `bytes` and closes the popup, or shows `message` at the end of
// the input row (the test then stops at the key wait) and writes nothing. An empty
// `bytes` with an empty message is a cancelled entry: nothing is written, nothing shown.
struct EntryCase {
  std::string name;
  FieldAt field;
  Keys opener;
  Keys keys;
  Bytes bytes;
  // Stays empty for every written or cancelled entry.
  std::string message = {};
  // The column and row where the message is expected; read only when message is set.
  InputLine messageAt = {};
};

void runEntryCase(const EntryCase& c) {
  SCOPED_TRACE(c.name);
  TestEditor t(entryFixture());
  selectField(t, c.field.section, 0, c.field.field);
  const Bytes before = fieldBytes(t, c.field.section, 0, c.field.field, c.field.width);
  // Without a message, the whole script runs in one main loop step and must leave no key behind.
  if (c.message.empty()) {
    openAndType(t, c.opener, c.keys);
    EXPECT_EQ(t.ed.view().focus, kFieldPane);
    EXPECT_EQ(t.console.pendingKeys(), 0u);
    // A case with no bytes and no message is a cancel, which leaves Canceled in entryMessage. A
    // written entry leaves it empty.
    EXPECT_EQ(t.ed.state.entryMessage, c.bytes.empty() ? "Canceled" : "");
  } else {
    // The message waits for a key. With the queue empty the wait throws, so the message is still
    // on screen to read.
    EXPECT_THROW(openAndType(t, c.opener, c.keys), KeyQueueEmpty);
    EXPECT_EQ(
        t.console.text(c.messageAt.column, c.messageAt.row, static_cast<int>(c.message.size())),
        c.message)
        << t.console.screenDump();
  }
  const Bytes after = fieldBytes(t, c.field.section, 0, c.field.field, c.field.width);
  // Refused and cancelled entries must leave the field's bytes as they were.
  EXPECT_EQ(after, c.bytes.empty() ? before : c.bytes);
}

TEST(DecimalEntry, WritesValuesInRangeAndRefusesTheRest) {
  // Messages go after the input at column 44: row 13 for one-line data types, and row 14 for the
  // Dword, whose range takes a second description line.
  const InputLine byteMessage{44, 13};
  const InputLine dwordMessage{44, 14};  // below the Dword's second description line
  // A signed byte takes three digits at most, so -1234 stops at -123, stored as 256 - 123 = 133 =
  // 0x85. A minus counts only first, so 1-2 gives 12. A lone minus or an emptied line writes 0. d,
  // x, D, b, Escape and F3 cancel, while F10 and the arrows are ignored. Wider values are stored
  // low byte first, so -32768 is 00 80.
  const std::vector<EntryCase> cases{
      {"signed byte minimum", kSignedByte, kEnter, clearLine() + typed("-128\r"), {0x80}},
      {"signed byte too large",
       kSignedByte,
       kEnter,
       clearLine() + typed("128\r"),
       {},
       "Value too large!",
       byteMessage},
      {"signed byte too small",
       kSignedByte,
       kEnter,
       clearLine() + typed("-129\r"),
       {},
       "Value too small!",
       byteMessage},
      {"lone minus", kSignedByte, kEnter, clearLine() + typed("-\r"), {0}},
      {"emptied line", kSignedByte, kEnter, clearLine() + typed("\r"), {0}},
      {"three digits at most", kSignedByte, kEnter, clearLine() + typed("1234\r"), {123}},
      {"minus and three digits", kSignedByte, kEnter, clearLine() + typed("-1234\r"), {0x85}},
      {"minus only first", kSignedByte, kEnter, clearLine() + typed("1-2\r"), {12}},
      {"old value kept", kSignedByte, kEnter, typed("\r"), {5}},
      {"d cancels", kSignedByte, kEnter, clearLine() + typed("12d"), {}},
      {"x cancels", kWord, kEnter, clearLine() + typed("12x"), {}},
      {"D cancels", kWord, kEnter, clearLine() + typed("12D"), {}},
      {"b cancels", kWord, kF4, clearLine() + typed("12b"), {}},
      {"Escape cancels", kWord, kEnter, clearLine() + typed("12\x1b"), {}},
      {"F3 cancels", kWord, kEnter, clearLine() + typed("12") + kF3, {}},
      {"F10 and arrows ignored",
       kWord,
       kEnter,
       clearLine() + typed("12") + extended(key::F10) + extended(key::Up) + extended(key::Left) +
           extended(key::Down) + typed("3\r"),
       {123, 0}},
      {"word minimum", kWord, kEnter, clearLine() + typed("-32768\r"), {0x00, 0x80}},
      {"word too large",
       kWord,
       kEnter,
       clearLine() + typed("32768\r"),
       {},
       "Value too large!",
       byteMessage},
      {"unsigned ignores minus", kWord, kF5, clearLine() + typed("-5\r"), {5, 0}},
      {"unsigned word maximum", kWord, kF5, clearLine() + typed("65535\r"), {0xFF, 0xFF}},
      {"unsigned word too large",
       kWord,
       kF5,
       clearLine() + typed("65536\r"),
       {},
       "Value too large!",
       byteMessage},
      {"dword minus one", kDword, kEnter, clearLine() + typed("-1\r"), {0xFF, 0xFF, 0xFF, 0xFF}},
      {"dword minimum", kDword, kEnter, clearLine() + typed("-2147483648\r"), {0, 0, 0, 0x80}},
      {"dword beyond 31 bits",
       kDword,
       kEnter,
       clearLine() + typed("2147483648\r"),
       {},
       "Value too large!",
       dwordMessage},
      {"dword below its minimum",
       kDword,
       kEnter,
       clearLine() + typed("-2147483649\r"),
       {},
       "Value too small!",
       dwordMessage},
      {"unsigned dword maximum",
       kDword,
       kF5,
       clearLine() + typed("4294967295\r"),
       {0xFF, 0xFF, 0xFF, 0xFF}},
      {"ten digits at most",
       kDword,
       kF5,
       clearLine() + typed("42949672950\r"),
       {0xFF, 0xFF, 0xFF, 0xFF}},
      {"unsigned dword beyond 32 bits",
       kDword,
       kF5,
       clearLine() + typed("4294967296\r"),
       {},
       "Value too large!",
       dwordMessage},
      {"ten digits from 5",
       kDword,
       kF5,
       clearLine() + typed("5000000000\r"),
       {},
       "Value too large!",
       dwordMessage},
  };
  // The Dword cases bound the digit count. 42949672950 keeps its first ten digits, 4294967295, the
  // unsigned maximum. 5000000000 also has ten digits and is refused as too large.
  for (const EntryCase& c : cases) runEntryCase(c);
}

// 300 exceeds a signed byte. F1 only dismisses the message: the popup then closes with the old 5
// kept and the message left in entryMessage.
TEST(DecimalEntry, AMessageWaitsForAKeyThenClosesThePopupUnchanged) {
  TestEditor t(entryFixture());
  selectField(t, kSignedByte.section, 0, kSignedByte.field);
  openAndType(t, kEnter, clearLine() + typed("300\r") + extended(key::F1));
  EXPECT_EQ(t.ed.state.entryMessage, "Value too large!");
  EXPECT_EQ(t.console.pendingKeys(), 0u);  // both bytes of the extended key were taken
  EXPECT_EQ(t.ed.view().focus, kFieldPane);
  EXPECT_EQ(fieldBytes(t, kSignedByte.section, 0, kSignedByte.field, 1), Bytes{5});
  EXPECT_NE(t.console.cell(15, 5).ch, 0xC9) << "the popup was not closed";
}

// Widths are in bytes, and width 0 gives -128 to 127.
TEST(DecimalEntry, RangesFollowTheWidth) {
  struct Case {
    int width;
    bool isSigned;
    DecimalRange range;
  };
  const std::vector<Case> cases{
      {0, true, {-128, 127}},
      {1, false, {0, 255}},
      {2, true, {-32768, 32767}},
      {2, false, {0, 65535}},
      {4, true, {-2147483648LL, 2147483647}},
      {4, false, {0, 4294967295LL}},
  };
  for (const Case& c : cases) {
    const DecimalRange r = decimalRange(c.width, c.isSigned);
    EXPECT_EQ(r.min, c.range.min) << c.width;
    EXPECT_EQ(r.max, c.range.max) << c.width;
  }
}

// The line shows the value high byte first, and typed digits fill it from the left, with an
// untyped place counting as 0. So one 7 after four Backspaces gives 0x7000, stored as 00 70, and
// bdD gives 0xBDD0. Here b, d and D are digits, unlike in the decimal entry, while x still
// cancels. A Dword keeps eight digits of 123456789 as 0x12345678.
TEST(HexEntry, TypedDigitsAreTheMostSignificant) {
  const std::vector<EntryCase> cases{
      {"two digits replaced", kWord, kF3, typed("\b\bAB\r"), {0xAB, 0x12}},
      {"lower case digits", kWord, kF3, typed("\b\bab\r"), {0xAB, 0x12}},
      {"one digit", kWord, kF3, typed("\b\b\b\b7\r"), {0x00, 0x70}},
      {"b d D are digits", kWord, kF3, typed("\b\b\b\bbdD\r"), {0xD0, 0xBD}},
      {"other keys ignored",
       kWord,
       kF3,
       typed("\b\bA") + extended(key::F10) + extended(key::Up) + typed("g-\r"),
       {0xA0, 0x12}},
      {"unchanged line", kWord, kF3, typed("\r"), {0x34, 0x12}},
      {"x cancels", kWord, kF3, typed("\b\bA") + typed("x"), {}},
      {"Escape cancels", kWord, kF3, typed("\b\bA\x1b"), {}},
      {"F5 cancels", kWord, kF3, typed("\b\bA") + kF5, {}},
      {"one byte", kSignedByte, kF3, typed("\b\bF\r"), {0xF0}},
      {"four bytes, extra digits ignored",
       kDword,
       kF3,
       typed(std::string(8, '\b')) + typed("123456789\r"),
       {0x78, 0x56, 0x34, 0x12}},
  };
  for (const EntryCase& c : cases) runEntryCase(c);
}

// From 12 34, each Backspace turns the digit before the cursor into an underscore and jumps over
// the blank between bytes, so the third lands on the 2. C then fills that place, giving 1C __.
TEST(HexEntry, BackspaceLeavesUnderscoresAndSkipsTheByteBlank) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "12 34"}, {"\b", "12 3_"}, {"\b\b", "12 __"}, {"\b\b\b", "1_ __"}, {"\b\b\bC", "1C __"}};
  for (const auto& [keys, line] : cases) {
    TestEditor t(entryFixture());
    selectField(t, kWord.section, 0, kWord.field);
    EXPECT_THROW(openAndType(t, kF3, typed(keys)), KeyQueueEmpty);
    EXPECT_EQ(t.console.text(19, 12, 5), line) << "after " << keys.size() << " keys";
  }
}

// Only capital letters have values here, and any other character gives 0, even though the entry
// accepts typed lower case. hexByteValue reads a lone digit as the low nibble, 7, not as the 0x70
// a lone digit gives on the input line.
TEST(HexEntry, DigitValues) {
  EXPECT_EQ(hexDigitValue('0'), 0);
  EXPECT_EQ(hexDigitValue('9'), 9);
  EXPECT_EQ(hexDigitValue('A'), 10);
  EXPECT_EQ(hexDigitValue('F'), 15);
  EXPECT_EQ(hexDigitValue('a'), 0);  // capital letters only
  EXPECT_EQ(hexDigitValue('G'), 0);
  EXPECT_EQ(hexByteValue(""), 0);
  EXPECT_EQ(hexByteValue("7"), 7);
  EXPECT_EQ(hexByteValue("7F"), 0x7F);
}

// The offset is typed, Enter shows the new reference, and one more key answers. Enter or Space
// saves, Escape keeps the old reference, and a byte 255 neither saves nor becomes lastKey.
TEST(StringReferenceEntry, PointsTheReferenceAtAnOffsetAfterConfirmation) {
  GameImage image = entryFixture();
  const std::uint32_t hello = image.addString("Hello");
  struct Case {
    std::string name;
    std::uint32_t offset;
    std::uint8_t answer;
    bool written;
    std::uint8_t lastKey;
  };
  const std::vector<Case> cases{
      {"Enter saves", hello, '\r', true, '\r'},
      {"Space saves", hello, ' ', true, ' '},
      {"offset 0 is the blank reference", 0, ' ', true, ' '},
      {"Escape keeps the old reference", hello, 0x1B, false, 0x1B},
      {"a byte 255 does not end the editor", hello, 255, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEditor t(image);
    selectField(t, kNameRef.section, 0, kNameRef.field);
    const Bytes before = fieldBytes(t, kNameRef.section, 0, kNameRef.field, 4);
    openAndType(t, kEnter,
                clearLine() + typed(std::to_string(c.offset) + "\r") + Keys{{c.answer, false}});
    EXPECT_EQ(t.ed.view().focus, kFieldPane);
    EXPECT_EQ(t.ed.state.lastKey, c.lastKey);
    const std::uint32_t now = readField(t.open.game, kNameRef.section, 0, kNameRef.field);
    if (c.written) {
      // The stored reference is the release's referenceBase plus the offset. Offset 0 is the
      // exception: it stores 0, the blank reference.
      EXPECT_EQ(now, c.offset == 0 ? 0 : t.open.game.version().referenceBase + c.offset);
    } else {
      EXPECT_EQ(fieldBytes(t, kNameRef.section, 0, kNameRef.field, 4), before);
    }
  }
}

TEST(StringReferenceEntry, ShowsTheNewReferenceAndItsString) {
  GameImage image = entryFixture();
  const std::uint32_t hello = image.addString("Hello");
  struct Case {
    std::string offset;
    std::string newValue;
    std::string newString;
  };
  TestEditor probe(image);
  const std::uint32_t helloRef = offsetToReference(probe.open.game, hello);
  const std::vector<Case> cases{
      {std::to_string(hello),
       "New value : " + hexText(4, helloRef, true) + " (offset " + std::to_string(hello) + ")",
       "New string: \"Hello\""},
      {"0", "New value : 00 00 00 00 (blank)", "New string: <no reference>"},
  };
  for (const Case& c : cases) {
    TestEditor t(image);
    selectField(t, kNameRef.section, 0, kNameRef.field);
    const std::uint32_t old = readField(t.open.game, kNameRef.section, 0, kNameRef.field);
    // carryall is the offset the existing name reference points at, shown on the Old value row.
    const std::int64_t carryall =
        fieldReferenceOffset(t.open.game, kNameRef.section, 0, kNameRef.field);
    EXPECT_THROW(openAndType(t, kEnter, clearLine() + typed(c.offset + "\r")), KeyQueueEmpty);
    // Each row is read 49 characters wide and compared with the expected text padded with blanks,
    // so text left over from a longer line also fails.
    const auto row = [&](int r) { return t.console.text(17, r, 49); };
    auto padded = [](std::string s) {
      s.resize(49, ' ');
      return s;
    };
    EXPECT_EQ(row(11), padded("Old value : " + hexText(4, old, true) + " (offset " +
                              std::to_string(carryall) + ")"));
    EXPECT_EQ(row(15), padded(c.newValue));
    EXPECT_EQ(row(16), padded(c.newString));
    EXPECT_EQ(row(18), padded("[ENTER]/[SPACE]: save     [ESC]: cancel"));
  }
}

// An offset equal to the file size lies past its end and is refused, with the message at column
// 49, row 13.
TEST(StringReferenceEntry, RefusesOffsetsBeyondTheFileAndCancels) {
  const GameImage image = entryFixture();
  const std::vector<EntryCase> cases{
      {"file size",
       kNameRef,
       kEnter,
       clearLine() + typed(std::to_string(image.size()) + "\r"),
       {},
       "Value too large!",
       {49, 13}},
      {"d cancels", kNameRef, kEnter, clearLine() + typed("12d"), {}},
      {"Escape cancels", kNameRef, kEnter, clearLine() + typed("12\x1b"), {}},
  };
  for (const EntryCase& c : cases) runEntryCase(c);
}

// In a file longer than 4 GiB (sparse here) the offsets beyond 2^32 - 1 minus the
// release's reference base have no reference: the entry refuses them with its range message
// instead of storing a reference that wraps round to the start of the file.
TEST(StringReferenceEntry, TheReferenceMustFitItsFourBytes) {
  TestEditor probe(entryFixture());
  // last is the largest offset whose reference, referenceBase plus the offset, still fits in
  // 0xFFFFFFFF.
  const std::int64_t last = std::int64_t{0xFFFFFFFF} - probe.open.game.version().referenceBase;
  struct Case {
    std::int64_t offset;
    bool written;
  };
  for (const Case& c : {Case{last + 1, false}, Case{last, true}}) {
    SCOPED_TRACE(c.offset);
    TestEditor t(entryFixture());
    // truncate lengthens the file to 5 GiB (5 << 30 bytes), so last + 1 lies inside it and only
    // the reference width can refuse it.
    ASSERT_EQ(::truncate(t.open.path.c_str(), std::int64_t{5} << 30), 0);
    selectField(t, kNameRef.section, 0, kNameRef.field);
    // Read through the game file: the whole file is too large to read.
    const std::uint32_t before = readField(t.open.game, kNameRef.section, 0, kNameRef.field);
    const Keys keys = clearLine() + typed(std::to_string(c.offset) + "\r");
    if (c.written) {
      // The extra Enter answers the confirmation, so the reference 0xFFFFFFFF is written.
      openAndType(t, kEnter, keys + typed("\r"));
      EXPECT_EQ(readField(t.open.game, kNameRef.section, 0, kNameRef.field), 0xFFFFFFFFu);
    } else {
      EXPECT_THROW(openAndType(t, kEnter, keys), KeyQueueEmpty);
      EXPECT_EQ(t.console.text(49, 13, 16), "Value too large!") << t.console.screenDump();
      EXPECT_EQ(readField(t.open.game, kNameRef.section, 0, kNameRef.field), before);
    }
  }
}

// Only letters count, and each one replaces the one before. Digits, punctuation and arrow keys
// leave the line alone, and Escape or F2 write nothing.
TEST(CharacterEntry, TakesTheLastLetterTyped) {
  const std::vector<EntryCase> cases{
      {"a then B", kLetter, kEnter, typed("aB\r"), {'B'}},
      {"digits and punctuation change nothing", kLetter, kEnter, typed("19!-\r"), {'A'}},
      {"an arrow types no letter", kLetter, kEnter, typed("q") + extended(key::Up) + kEnter, {'q'}},
      {"Escape writes nothing", kLetter, kEnter, typed("b\x1b"), {}},
      {"F2 writes nothing", kLetter, kEnter, typed("b") + extended(key::F2), {}},
  };
  for (const EntryCase& c : cases) runEntryCase(c);
}

TEST(CharacterEntry, ShowsTheOldLetterAndReplacesItOnTheLine) {
  TestEditor t(entryFixture());
  selectField(t, kLetter.section, 0, kLetter.field);
  // The entry still waits after z, so the line is read while it is open. It shows the old letter
  // in quotes, and z alone on the input line followed by a blank.
  EXPECT_THROW(openAndType(t, kEnter, typed("z")), KeyQueueEmpty);
  EXPECT_EQ(t.console.text(17, 11, 15), "Old value : \"A\"");
  EXPECT_EQ(t.console.text(19, 13, 2), "z ");
}

// Keys that arrive together (fast typing, a slow link, a terminal that batches input) and
// pasted text: in an entry line every key counts, in order. Each case opens the entry with
// its own key, then sends its input as bursts and pastes, in order.
struct Arrival {
  // Burst bytes are read as typed keys, each on its own. Paste bytes arrive as pasted text.
  enum Kind { Burst, Paste } kind;
  std::string bytes;
};

struct BurstCase {
  std::string name;
  FieldAt field;
  Keys opener;
  std::vector<Arrival> input;
  Bytes bytes;  // empty: nothing written, the entry still waits or was cancelled
};

// The opener goes in as single keys, then the arrivals in order, and one handleKey runs the whole
// entry. When no bytes are expected the entry may still be waiting, so its KeyQueueEmpty is
// swallowed. Either way the field must keep its bytes.
void runBurstCase(const BurstCase& c) {
  SCOPED_TRACE(c.name);
  TestEditor t(entryFixture());
  selectField(t, c.field.section, 0, c.field.field);
  const Bytes before = fieldBytes(t, c.field.section, 0, c.field.field, c.field.width);
  testing::pushKeys(t, c.opener);
  for (const Arrival& a : c.input) {
    if (a.kind == Arrival::Burst) {
      t.console.pushBurst(a.bytes);
    } else {
      t.console.pushPaste(a.bytes);
    }
  }
  if (c.bytes.empty()) {
    try {
      handleKey(t.ed);
    } catch (const KeyQueueEmpty&) {
    }
  } else {
    handleKey(t.ed);
    EXPECT_EQ(t.ed.view().focus, kFieldPane);
    EXPECT_EQ(t.console.pendingKeys(), 0u);
  }
  EXPECT_EQ(fieldBytes(t, c.field.section, 0, c.field.field, c.field.width),
            c.bytes.empty() ? before : c.bytes);
}

// Twelve Backspaces, the same as clearLine, for use inside a burst string.
const std::string kErase(12, '\b');

// Each key of a burst counts, in order. Three Backspaces in one burst take 4660 down to 4. The two
// bytes 0 and H form one Up key, which the line ignores, so 1, Up, 2 gives 12.
TEST(EntryLines, EveryKeyOfABurstCounts) {
  const std::vector<BurstCase> cases{
      {"300 in one burst", kWord, kEnter, {{Arrival::Burst, kErase + "300\r"}}, {0x2C, 0x01}},
      {"three Backspaces together erase three digits",  // 4660 becomes 4
       kWord,
       kEnter,
       {{Arrival::Burst, "\b\b\b"}, {Arrival::Burst, "\r"}},
       {4, 0}},
      {"7 and 7 typed quickly", kSignedByte, kEnter, {{Arrival::Burst, "\b77\r"}}, {77}},
      {"an extended key in a burst is one key, ignored",
       kWord,
       kEnter,
       {{Arrival::Burst, kErase + "1" + std::string("\0H", 2) + "2\r"}},
       {12, 0}},
      {"a burst ending in the cancelling d", kWord, kEnter, {{Arrival::Burst, kErase + "1d"}}, {}},
      {"hexadecimal", kWord, kF3, {{Arrival::Burst, "\b\bAB\r"}}, {0xAB, 0x12}},
      {"letters", kLetter, kEnter, {{Arrival::Burst, "aB\r"}}, {'B'}},
      {"Up (0 and the code of H) types no letter",
       kLetter,
       kEnter,
       {{Arrival::Burst, "q" + std::string("\0H", 2) + "\r"}},
       {'q'}},
  };
  for (const BurstCase& c : cases) runBurstCase(c);
}

TEST(EntryLines, PastedTextIsTypedButNeverEndsTheEntry) {
  // In a paste, digits and letters are typed, while line ends, tabs, Backspace, Delete, Escape and
  // the editor's cancelling letters are dropped. Only a typed Enter confirms. So 3\r0\n\t0 pasted
  // and then Enter writes 300, stored as 2C 01, and a paste ending in \r leaves the entry waiting.
  const std::vector<BurstCase> cases{
      {"digits; line ends and other text ignored",
       kWord,
       kEnter,
       {{Arrival::Burst, kErase}, {Arrival::Paste, "3\r0\n\t0"}, {Arrival::Burst, "\r"}},
       {0x2C, 0x01}},
      {"a paste alone does not confirm",
       kWord,
       kEnter,
       {{Arrival::Burst, kErase}, {Arrival::Paste, "12\r"}},
       {}},
      {"pasted editor letters do not cancel",
       kWord,
       kEnter,
       {{Arrival::Burst, kErase}, {Arrival::Paste, "1x2bdD\x1b"}, {Arrival::Burst, "\r"}},
       {12, 0}},
      {"pasted Backspace and Escape are no keys",
       kWord,
       kEnter,
       {{Arrival::Burst, kErase + "5"},
        {Arrival::Paste,
         "\b\x7f\x1b"
         "6"},
        {Arrival::Burst, "\r"}},
       {56, 0}},
      {"a paste over several bursts",
       kWord,
       kEnter,
       {{Arrival::Burst, kErase + std::string("\0", 1) + static_cast<char>(key::PasteStart) + "1"},
        {Arrival::Burst, "2\r"},
        {Arrival::Burst, "3" + std::string("\0", 1) + static_cast<char>(key::PasteEnd)},
        {Arrival::Burst, "\r"}},
       {123, 0}},
      {"hexadecimal: a pasted x is no digit and does not cancel",
       kWord,
       kF3,
       {{Arrival::Burst, "\b\b\b\b"}, {Arrival::Paste, "x1\tf"}, {Arrival::Burst, "\r"}},
       {0x00, 0x1F}},
      {"a pasted letter",
       kLetter,
       kEnter,
       {{Arrival::Paste, "z\r"}, {Arrival::Burst, "\r"}},
       {'z'}},
  };
  // The paste markers are sent as 0 followed by key::PasteStart or key::PasteEnd, so a paste can
  // span bursts. 1, 2 and 3 are typed, the \r inside the paste is dropped, and the last burst's
  // Enter writes 123.
  for (const BurstCase& c : cases) runBurstCase(c);
}

// The confirmation of a string reference takes a typed key, never a paste.
TEST(StringReferenceEntry, APasteIsNoAnswer) {
  GameImage image = entryFixture();
  const std::uint32_t hello = image.addString("Hello");
  // With the new reference shown, a pasted x is ignored and the typed Enter saves. A pasted Enter
  // and Space are no answer, so the typed Escape keeps the old reference.
  for (const auto& [paste, answer, written] :
       {std::tuple{"x", '\r', true}, std::tuple{"\r ", '\x1b', false}}) {
    SCOPED_TRACE(paste);
    TestEditor t(image);
    selectField(t, kNameRef.section, 0, kNameRef.field);
    const Bytes before = fieldBytes(t, kNameRef.section, 0, kNameRef.field, 4);
    testing::pushKeys(t, kEnter + clearLine() + typed(std::to_string(hello) + "\r"));
    t.console.pushPaste(paste);
    t.console.pushKey(static_cast<std::uint8_t>(answer));
    handleKey(t.ed);
    // Every byte, pasted or typed, is consumed.
    EXPECT_EQ(t.console.pendingKeys(), 0u);
    EXPECT_EQ(fieldBytes(t, kNameRef.section, 0, kNameRef.field, 4) != before, written);
  }
}

}  // namespace
}  // namespace vorn
