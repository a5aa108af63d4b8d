// A game file opened for viewing: every key that would write it shows the refusal where the
// write would happen, the editor goes on, and not a byte of the file changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "builder/game_file_builder.h"
#include "editing/edit_popup.h"
#include "ini/profile.h"
#include "model/catalogue.h"
#include "model/versions.h"
#include "platform/keys.h"
#include "support/field_lookup.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::firstFieldOfType;
using testing::placeCursors;
using testing::TestEditor;

constexpr int kUs107 = 3;
constexpr int kItem = 1;

std::string directoryOf(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1);
}

// The editor on a write-protected copy of the image, opened as --read-only opens it.
struct ReadOnlyEditor {
  explicit ReadOnlyEditor(const GameImage& image) : t(image) {
    ::chmod(t.open.path.c_str(), 0444);
    if (!t.open.game.file.openReadOnly(t.open.path)) throw std::runtime_error("no open");
    t.open.game.file.setRequiredSize(requiredFileSize(t.open.game.version()));
  }
  TestEditor t;
};

struct WritingKeys {
  const char* what;
  int type;  // the field the keys work on: the first of this data type
  std::function<void(TestEditor&)> keys;
  int column;  // where the refusal shows
  int row;
  int focusAfter;
};

void pressWaiting(TestEditor& t, std::uint8_t key) {
  // The refusal waits for a key, which the test leaves out to look at the screen.
  EXPECT_THROW(t.press(key), KeyQueueEmpty);
}

TEST(ReadOnly, EveryWritingKeyShowsTheRefusalAndWritesNothing) {
  const std::vector<WritingKeys> cases{
      {"decimal entry", Dword, [](TestEditor& t) { pressWaiting(t, '\r'); }, 17, 14, kPopupPane},
      {"hexadecimal entry", Dword, [](TestEditor& t) { pressWaiting(t, 'x'); }, 17, 12, kPopupPane},
      {"signed entry", Word, [](TestEditor& t) { pressWaiting(t, 'd'); }, 17, 13, kPopupPane},
      {"unsigned entry", Word, [](TestEditor& t) { pressWaiting(t, 'D'); }, 17, 13, kPopupPane},
      {"string reference", StringRef, [](TestEditor& t) { pressWaiting(t, '\r'); }, 17, 13,
       kPopupPane},
      {"character", Character, [](TestEditor& t) { pressWaiting(t, '\r'); }, 17, 13, kPopupPane},
      {"list choice", Foundation,
       [](TestEditor& t) {
         t.press('\r');
         t.pressExtended(key::Down);
         t.press('\r');
       },
       17, 18, kPopupPane},
      {"switch toggle", Ownership,
       [](TestEditor& t) {
         t.press('\r');
         t.press(' ');
       },
       17, 18, kPopupPane},
      {"binary editing", Word,
       [](TestEditor& t) {
         t.press('b');
         t.press(' ');
       },
       17, 18, kPopupPane},
      {"profile load", Word,
       [](TestEditor& t) {
         std::ofstream(directoryOf(t.open.path) + "profile.ini", std::ios::binary)
             << "[Construct]\r\nUnits 1=$BEEF\r\n";
         pressWaiting(t, 'l');
       },
       12, 14, kFieldPane},
      {"undo", Word, [](TestEditor& t) { pressWaiting(t, 'u'); }, 12, 12, kFieldPane},
      {"redo", Word, [](TestEditor& t) { pressWaiting(t, 'U'); }, 12, 12, kFieldPane},
  };
  GameImage image(kUs107);
  image.nameAllItems();
  for (const WritingKeys& c : cases) {
    SCOPED_TRACE(c.what);
    ReadOnlyEditor r(image);
    TestEditor& t = r.t;
    const testing::FieldRef ref = firstFieldOfType(c.type);
    placeCursors(t.ed, ref.section, kItem, ref.field);
    c.keys(t);
    EXPECT_EQ(t.console.text(c.column, c.row, static_cast<int>(kReadOnlyMessage.size())),
              kReadOnlyMessage)
        << t.console.screenDump();
    EXPECT_EQ(t.ed.view().focus, c.focusAfter);
    EXPECT_EQ(t.bytes(), image.bytes());
  }
}

// The files written beside the game file are no writes into it: F7 still saves the profile.
TEST(ReadOnly, TheProfileIsStillSaved) {
  GameImage image(kUs107);
  image.nameAllItems();
  ReadOnlyEditor r(image);
  r.t.console.pushKey('s');
  r.t.press(' ');
  const auto saved = builder::readWholeFile(directoryOf(r.t.open.path) + "profile.ini");
  EXPECT_EQ(std::string(saved.begin(), saved.end()), profileText(r.t.open.game));
  EXPECT_EQ(r.t.bytes(), image.bytes());
}

// Whatever calls it, a write into a file opened for reading only is refused before it
// reaches the file.
TEST(ReadOnly, AWriteIntoTheFileIsRefusedBeforeItIsMade) {
  GameImage image(kUs107);
  ReadOnlyEditor r(image);
  Game& game = r.t.open.game;
  EXPECT_THROW(writeField(game, fieldWrite(game, kUnits, 0, 0, 77)), GameFileReadOnly);
  EXPECT_THROW(game.file.writeByte(0, 1), GameFileReadOnly);
  EXPECT_EQ(r.t.bytes(), image.bytes());
}

}  // namespace
}  // namespace vorn
