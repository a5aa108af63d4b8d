/*
 * Stands in for the terminal in tests: writes fill a grid of cells with the current colours and
 * advance the cursor, and readKey takes scripted bytes from a queue. Each queued byte records
 * whether it starts a key, which is what keyAvailable reads, so a burst or extended key looks
 * already waiting after its first byte.
 */
#include "platform/memory_console.h"

#include "platform/keys.h"

namespace vorn {

MemoryConsole::MemoryConsole() {
  clearScreen();
}

void MemoryConsole::moveTo(int column, int row) {
  // Moves off the screen throw instead of clamping, so a test sees a drawing error at once.
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) {
    throw std::out_of_range("cursor moved off the screen to (" + std::to_string(column) + ", " +
                            std::to_string(row) + ")");
  }
  column_ = column;
  row_ = row;
}

void MemoryConsole::clearScreen() {
  for (auto& row : cells_) row.fill(Cell{' ', foreground_, background_});
  column_ = 1;
  row_ = 1;
}

void MemoryConsole::writeChar(std::uint8_t ch) {
  cells_[row_ - 1][column_ - 1] = Cell{ch, foreground_, background_};
  ++writes_;
  // After the bottom-right cell the cursor stays put: the screen never scrolls.
  if (column_ < kScreenColumns) {
    ++column_;
  } else if (row_ < kScreenRows) {
    column_ = 1;
    ++row_;
  }
}

void MemoryConsole::writeLineEnd() {
  column_ = 1;
  if (row_ < kScreenRows) ++row_;
}

std::uint8_t MemoryConsole::readKey() {
  if (keys_.empty()) throw KeyQueueEmpty();
  const std::uint8_t key = keys_.front().byte;
  keys_.pop_front();
  return key;
}

void MemoryConsole::pushKeys(std::string_view bytes) {
  for (char c : bytes) pushKey(static_cast<std::uint8_t>(c));
}

void MemoryConsole::pushExtended(std::uint8_t scanCode) {
  // Only the 0 prefix starts the key, so after readKey takes it the scan code counts as waiting.
  keys_.push_back({0, true});
  keys_.push_back({scanCode, false});
}

void MemoryConsole::pushBurst(std::string_view bytes) {
  bool first = true;
  for (char c : bytes) {
    keys_.push_back({static_cast<std::uint8_t>(c), first});
    first = false;
  }
}

void MemoryConsole::pushPaste(std::string_view text) {
  std::string burst{static_cast<char>(key::ExtendedPrefix), static_cast<char>(key::PasteStart)};
  burst += text;
  burst += {static_cast<char>(key::ExtendedPrefix), static_cast<char>(key::PasteEnd)};
  pushBurst(burst);
}

std::string MemoryConsole::rowText(int row) const {
  return text(1, row, kScreenColumns);
}

std::string MemoryConsole::text(int column, int row, int length) const {
  std::string result;
  // Stops at the last column: text(78, row, 5) returns three characters.
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    result.push_back(static_cast<char>(cell(c, row).ch));
  }
  return result;
}

std::string MemoryConsole::screenDump() const {
  std::string dump;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line = rowText(row);
    for (char& c : line) {
      const auto byte = static_cast<std::uint8_t>(c);
      // Control and non-ASCII bytes become '#' so the dump prints readably.
      if (byte < 32 || byte >= 127) c = '#';
    }
    dump += (row < 10 ? " " : "") + std::to_string(row) + "|" + line + "|\n";
  }
  return dump;
}

}  // namespace vorn
