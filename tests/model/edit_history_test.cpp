#include "model/edit_history.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <vector>

#include "builder/game_file_builder.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::OpenGame;

constexpr int kUs107 = 3;

// An open game whose writes are recorded into history, as the editor records them.
struct RecordedGame {
  explicit RecordedGame(const GameImage& image) : open(image) {
    open.game.onFieldWrite = [this](const FieldChange& change) { recordChange(history, change); };
  }
  // The writes made between begin and end form one step.
  void step(const std::vector<FieldWrite>& writes, int section = 0) {
    beginStep(history, {{section, 0, 0}, 3});
    for (const FieldWrite& write : writes) writeField(open.game, write);
    endStep(history);
  }
  OpenGame open;
  EditHistory history;
};

// Random steps of 1..4-byte writes over a small area, so that writes overlap each other
// within a step and across steps (and keep masks let flags of one byte change one by one).
std::vector<std::vector<FieldWrite>> randomSteps(std::uint32_t base, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::vector<FieldWrite>> steps(8);
  for (auto& writes : steps) {
    const int count = 1 + static_cast<int>(random() % 6);
    for (int k = 0; k < count; ++k) {
      const auto width = static_cast<int>(1 + random() % 4);
      const std::uint32_t keep = random() % 3 == 0 ? 0xF0u : 0u;
      writes.push_back({base + static_cast<std::uint32_t>(random() % 12), width,
                        static_cast<std::uint32_t>(random()), keep});
    }
  }
  return steps;
}

// Undoing every step gives back the file as it was, byte for byte, and redoing them all gives
// the file as the writes left it; undo and redo record nothing themselves.
TEST(EditHistory, UndoAllAndRedoAllGiveTheFilesBackByteForByte) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    RecordedGame g{GameImage(kUs107)};
    const std::vector<std::uint8_t> original = g.open.bytes();
    std::vector<std::vector<std::uint8_t>> afterStep{original};
    for (const auto& writes : randomSteps(0x30000, seed)) {
      g.step(writes);
      if (g.history.done + 1 > afterStep.size()) afterStep.push_back(g.open.bytes());
    }
    const std::size_t steps = g.history.steps.size();
    ASSERT_EQ(afterStep.size(), steps + 1);
    for (std::size_t n = steps; n > 0; --n) {
      ASSERT_EQ(undoStep(g.open.game, g.history).outcome, HistoryOutcome::Done);
      ASSERT_EQ(g.open.bytes(), afterStep[n - 1]) << "after undoing step " << n;
    }
    EXPECT_EQ(undoStep(g.open.game, g.history).outcome, HistoryOutcome::NothingToDo);
    for (std::size_t n = 1; n <= steps; ++n) {
      ASSERT_EQ(redoStep(g.open.game, g.history).outcome, HistoryOutcome::Done);
      ASSERT_EQ(g.open.bytes(), afterStep[n]) << "after redoing step " << n;
    }
    EXPECT_EQ(redoStep(g.open.game, g.history).outcome, HistoryOutcome::NothingToDo);
    EXPECT_EQ(g.history.steps.size(), steps);
  }
}

// Another program changes one byte that a step wrote (or, for redo, one byte it found): the
// whole step is refused and not a byte is written, however many other values it holds.
TEST(EditHistory, AByteChangedBehindTheEditorsBackRefusesTheWholeStep) {
  RecordedGame g{GameImage(kUs107)};
  const std::uint32_t base = 0x30000;
  g.step({{base, 4, 0x11111111}, {base + 8, 2, 0x2222}, {base + 20, 1, 0x33}});
  const auto poke = [&](std::uint32_t offset, std::uint8_t value) {
    const int fd = ::open(g.open.path.c_str(), O_WRONLY);
    EXPECT_EQ(::pwrite(fd, &value, 1, offset), 1);
    ::close(fd);
  };

  poke(base + 9, 0x99);  // the last byte of the second value
  const std::vector<std::uint8_t> changed = g.open.bytes();
  const HistoryResult refused = undoStep(g.open.game, g.history);
  EXPECT_EQ(refused.outcome, HistoryOutcome::FileChanged);
  EXPECT_EQ(g.open.bytes(), changed);
  EXPECT_EQ(g.history.done, 1u);

  poke(base + 9, 0x22);  // put back: the undo goes through
  ASSERT_EQ(undoStep(g.open.game, g.history).outcome, HistoryOutcome::Done);
  poke(base + 20, 0x44);  // redo expects the 0 that was there before the step
  const std::vector<std::uint8_t> undone = g.open.bytes();
  EXPECT_EQ(redoStep(g.open.game, g.history).outcome, HistoryOutcome::FileChanged);
  EXPECT_EQ(g.open.bytes(), undone);
  EXPECT_EQ(g.history.done, 0u);
}

TEST(EditHistory, ANewStepEndsRedoAndAWriteThatChangesNothingIsNoStep) {
  RecordedGame g{GameImage(kUs107)};
  g.step({{0x30000, 2, 0x1234}}, 1);
  g.step({{0x30004, 2, 0x5678}}, 2);
  g.step({{0x30004, 2, 0x5678}});  // the same value again
  g.step({});
  EXPECT_EQ(g.history.steps.size(), 2u);

  const HistoryResult undone = undoStep(g.open.game, g.history);
  EXPECT_EQ(undone.place.path.section, 2);  // the place of the step undone
  g.step({{0x30008, 1, 0x9A}});
  EXPECT_EQ(g.history.steps.size(), 2u);
  EXPECT_EQ(redoStep(g.open.game, g.history).outcome, HistoryOutcome::NothingToDo);
  EXPECT_EQ(g.open.game.file.readLittleEndian(0x30004, 2), 0u);
  ASSERT_EQ(undoStep(g.open.game, g.history).outcome, HistoryOutcome::Done);
  ASSERT_EQ(undoStep(g.open.game, g.history).outcome, HistoryOutcome::Done);
  EXPECT_EQ(g.open.bytes(), GameImage(kUs107).bytes());
}

}  // namespace
}  // namespace vorn
