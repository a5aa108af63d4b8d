// Undo and redo on the in-memory console: every kind of change the editor makes, the file's
// bytes after each, the cursors and the screen, and the refusals.
#include "editing/undo_redo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "builder/game_file_builder.h"
#include "editing/edit_test_support.h"
#include "model/catalogue.h"
#include "model/versions.h"
#include "platform/keys.h"
#include "support/field_lookup.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::clearLine;
using testing::firstFieldOfType;
using testing::placeCursors;
using testing::TestEditor;
using testing::typed;

constexpr int kUs107 = 3;
constexpr int kItem = 2;
constexpr int kCost = 24;  // a Dword of the Units, in the profile's Construct line

GameImage testImage() {
  GameImage image(kUs107);
  image.nameAllItems();
  image.setField(kUnits, kItem, kCost, 1234);
  return image;
}

std::vector<std::string> screenRows(const MemoryConsole& console) {
  std::vector<std::string> rows;
  for (int row = 1; row <= kScreenRows; ++row) rows.push_back(console.rowText(row));
  return rows;
}

// The screen a user sees who opens a file holding bytes and moves to the field.
std::vector<std::string> screenAt(const std::vector<std::uint8_t>& bytes, const FieldPath& path) {
  GameImage image(kUs107);
  image.bytes() = bytes;
  TestEditor fresh(image);
  placeCursors(fresh.ed, path.section, path.item, path.field);
  return screenRows(fresh.console);
}

std::string directoryOf(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1);
}

// Writes the bytes at offset of the file as another program would, behind the editor's back.
void changeBehindTheBack(const std::string& path, std::uint32_t offset,
                         std::vector<std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// The one-line message popup of undo and redo, while it waits for its key (the key is not
// given: the test goes on as if the message had been closed).
std::string messageAfter(TestEditor& t, std::uint8_t key) {
  EXPECT_THROW(t.press(key), KeyQueueEmpty);
  std::string text = t.console.text(12, 12, 59);
  return text.erase(text.find_last_not_of(' ') + 1);
}

void decimalEntry(TestEditor& t, const std::string& value) {
  testing::openAndType(t, typed("\r"), clearLine() + typed(value + "\r"));
}

struct ChangeCase {
  const char* what;
  int type;  // the field the change is made on: the first of this data type
  std::function<void(TestEditor&)> change;
};

// After each kind of change, u gives back the file as it was before and U the file as the
// change left it, byte for byte; each puts the cursors on the changed field and draws the
// screen exactly as a user who moved there sees it.
TEST(UndoRedo, EachKindOfChangeIsUndoneAndRedoneWithTheCursorOnItsField) {
  const std::vector<ChangeCase> cases{
      {"decimal entry", Dword, [](TestEditor& t) { decimalEntry(t, "300"); }},
      {"list choice", Foundation,
       [](TestEditor& t) {
         t.press('\r');
         t.pressExtended(key::Down);
         t.press('\r');
       }},
      {"switch toggle", Ownership,
       [](TestEditor& t) {
         t.press('\r');
         t.press(' ');
         t.press(key::Escape);
       }},
      {"binary editing", Word,
       [](TestEditor& t) {
         t.press('b');
         t.press(' ');
         t.pressExtended(key::Right);
         t.press(' ');  // a second bit: a step is one key, so this toggle is undone first
         t.press(key::Escape);
         t.press('u');
       }},
      {"profile load", NoType,
       [](TestEditor& t) {
         std::ofstream(directoryOf(t.open.path) + "profile.ini", std::ios::binary)
             << "[Construct]\r\nUnits 0=$BEEF\r\nUnits 2=77\r\nUnits 5=99\r\n";
         t.console.pushKey('l');
         t.press(' ');
       }},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestEditor t(testImage());
    const testing::FieldRef ref =
        c.type == NoType ? testing::FieldRef{kUnits, kCost} : firstFieldOfType(c.type);
    const FieldPath path{ref.section, kItem, ref.field};
    placeCursors(t.ed, path.section, path.item, path.field);
    const std::vector<std::uint8_t> before = t.bytes();
    c.change(t);
    const std::vector<std::uint8_t> after = t.bytes();
    ASSERT_NE(after, before);
    ASSERT_EQ(t.ed.view().focus, kFieldPane);

    // Somewhere else: the item pane, on the first item.
    t.pressExtended(key::Left);
    t.pressExtended(key::Home);
    ASSERT_EQ(t.ed.selectedItem(), 0);

    t.press('u');
    EXPECT_EQ(t.bytes(), before);
    EXPECT_EQ(t.ed.view().focus, kFieldPane);
    EXPECT_EQ(t.ed.selectedItem(), kItem);
    EXPECT_EQ(t.ed.selectedField(), path.field);
    EXPECT_EQ(screenRows(t.console), screenAt(before, path)) << t.console.screenDump();

    t.pressExtended(key::Left);
    t.pressExtended(key::Home);
    t.press('U');
    EXPECT_EQ(t.bytes(), after);
    EXPECT_EQ(screenRows(t.console), screenAt(after, path)) << t.console.screenDump();
  }
}

// Undo and redo go back across sections, and the history holds every step in order.
TEST(UndoRedo, StepsAreUndoneLastFirstAcrossSections) {
  TestEditor t(testImage());
  const testing::FieldRef word = firstFieldOfType(Word);
  const testing::FieldRef dword = firstFieldOfType(Dword, kUnits + 1);
  std::vector<std::vector<std::uint8_t>> states{t.bytes()};
  placeCursors(t.ed, word.section, 1, word.field);
  decimalEntry(t, "11");
  states.push_back(t.bytes());
  placeCursors(t.ed, dword.section, 3, dword.field);
  decimalEntry(t, "22");
  states.push_back(t.bytes());
  placeCursors(t.ed, word.section, 0, 0);

  t.press('u');
  EXPECT_EQ(t.bytes(), states[1]);
  EXPECT_EQ(t.ed.selectedPath().section, dword.section);
  EXPECT_EQ(t.ed.selectedItem(), 3);
  t.press('u');
  EXPECT_EQ(t.bytes(), states[0]);
  EXPECT_EQ(t.ed.selectedPath().section, word.section);
  EXPECT_EQ(t.ed.selectedItem(), 1);
  EXPECT_EQ(t.ed.selectedField(), word.field);
  EXPECT_EQ(messageAfter(t, 'u'), "Nothing to undo.");
  EXPECT_EQ(t.console.text(12, 11, 6), "[UNDO]");
  EXPECT_EQ(t.bytes(), states[0]);
}

// Another program changed the bytes: undo says so and writes nothing; so does redo.
TEST(UndoRedo, BytesChangedBehindTheEditorsBackAreLeftAlone) {
  TestEditor t(testImage());
  const testing::FieldRef dword = firstFieldOfType(Dword);
  placeCursors(t.ed, dword.section, kItem, dword.field);
  decimalEntry(t, "70000");
  const std::uint32_t address = fieldAddress(t.open.game, dword.section, kItem, dword.field);
  changeBehindTheBack(t.open.path, address + 2, {0x42});
  const std::vector<std::uint8_t> changed = t.bytes();
  EXPECT_EQ(messageAfter(t, 'u'), "Not undone: another program changed the game file.");
  EXPECT_EQ(t.bytes(), changed);

  changeBehindTheBack(t.open.path, address + 2, {0x01});  // 70000 again: the undo goes through
  t.press('u');
  const std::vector<std::uint8_t> undone = t.bytes();
  changeBehindTheBack(t.open.path, address, {0x07});
  EXPECT_EQ(messageAfter(t, 'U'), "Not redone: another program changed the game file.");
  EXPECT_EQ(t.bytes()[address], 0x07);
}

// A change made after an undo ends what could be redone; u and U in a popup are no keys of
// the history.
TEST(UndoRedo, ANewChangeEndsRedo) {
  TestEditor t(testImage());
  const testing::FieldRef dword = firstFieldOfType(Dword);
  placeCursors(t.ed, dword.section, kItem, dword.field);
  decimalEntry(t, "5");
  t.press('u');
  decimalEntry(t, "6");
  const std::vector<std::uint8_t> afterSecond = t.bytes();
  EXPECT_EQ(messageAfter(t, 'U'), "Nothing to redo.");
  EXPECT_EQ(t.bytes(), afterSecond);

  const testing::FieldRef list = firstFieldOfType(Foundation);
  placeCursors(t.ed, list.section, kItem, list.field);
  t.press('\r');
  t.press('u');
  EXPECT_EQ(t.ed.view().focus, kPopupPane);
  EXPECT_EQ(t.bytes(), afterSecond);
}

}  // namespace
}  // namespace vorn
