#include "model/edit_history.h"

#include <map>
#include <utility>

namespace vorn {

namespace {

using ByteMap = std::map<std::uint32_t, std::uint8_t>;

// What the step leaves in each byte it touched (after) or found there (before). A byte may
// be written more than once in a step (two flags of one byte): the last write gives its
// after, the first its before.
ByteMap bytesAfter(const EditStep& step) {
  ByteMap bytes;
  for (const FieldChange& change : step.changes) {
    for (int i = 0; i < change.count; ++i) bytes[change.address + i] = byteOf(change.newValue, i);
  }
  return bytes;
}

ByteMap bytesBefore(const EditStep& step) {
  ByteMap bytes;
  for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
    for (int i = 0; i < change->count; ++i)
      bytes[change->address + i] = byteOf(change->oldValue, i);
  }
  return bytes;
}

bool fileHolds(const Game& game, const ByteMap& bytes) {
  const ReadBatch batch(game.file);
  for (const auto& [address, byte] : bytes) {
    if (game.file.readByte(address) != byte) return false;
  }
  return true;
}

// Undo and redo write through writeField like every change, but tell no listener: they are
// no new step.
class SilentWrites {
 public:
  explicit SilentWrites(Game& game)
      : game_(game), listener_(std::exchange(game.onFieldWrite, nullptr)) {}
  ~SilentWrites() { game_.onFieldWrite = std::move(listener_); }
  SilentWrites(const SilentWrites&) = delete;
  SilentWrites& operator=(const SilentWrites&) = delete;

 private:
  Game& game_;
  std::function<void(const FieldChange&)> listener_;
};

}  // namespace

void beginStep(EditHistory& history, const EditPlace& place) {
  history.pending = EditStep{place, {}};
  history.recording = true;
}

void recordChange(EditHistory& history, const FieldChange& change) {
  if (!history.recording || change.oldValue == change.newValue) return;
  history.pending.changes.push_back(change);
}

void endStep(EditHistory& history) {
  history.recording = false;
  if (history.pending.changes.empty()) return;
  history.steps.resize(history.done);
  history.steps.push_back(std::move(history.pending));
  history.done = history.steps.size();
  history.pending = EditStep{};
}

HistoryResult undoStep(Game& game, EditHistory& history) {
  if (history.done == 0) return {HistoryOutcome::NothingToDo};
  const EditStep& step = history.steps[history.done - 1];
  if (!fileHolds(game, bytesAfter(step))) return {HistoryOutcome::FileChanged, step.place};
  const SilentWrites silent(game);
  for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
    writeField(game, {change->address, change->count, change->oldValue});
  }
  --history.done;
  return {HistoryOutcome::Done, step.place};
}

HistoryResult redoStep(Game& game, EditHistory& history) {
  if (history.done == history.steps.size()) return {HistoryOutcome::NothingToDo};
  const EditStep& step = history.steps[history.done];
  if (!fileHolds(game, bytesBefore(step))) return {HistoryOutcome::FileChanged, step.place};
  const SilentWrites silent(game);
  for (const FieldChange& change : step.changes) {
    writeField(game, {change.address, change.count, change.newValue});
  }
  ++history.done;
  return {HistoryOutcome::Done, step.place};
}

}  // namespace vorn
