/*
 * HeldOutput gathers text in memory and, once it reaches 64 KiB, moves it to a temporary file.
 * release writes the file's bytes and then the memory's bytes to the stream, in the order they
 * were appended. Any I/O failure throws IoError with the errno text.
 */
#include "cli/held_output.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <vector>

#include "base/io_error.h"

namespace vorn {

namespace {

// Bytes held in memory before they go to the temporary file, and copied from it at a time.
constexpr std::size_t kHeldPiece = 64 * 1024;

[[noreturn]] void fail() {
  throw IoError(std::string("temporary file: ") + std::strerror(errno));
}

}  // namespace

void HeldOutput::append(std::string_view text) {
  piece_ += text;
  // The size is checked after appending, so one large append can take the piece past kHeldPiece.
  if (piece_.size() >= kHeldPiece) spill();
}

void HeldOutput::spill() {
  if (!file_) {
    // The temporary file is made only at the first spill, so small outputs stay in memory.
    file_.reset(std::tmpfile());
    if (!file_) fail();
  }
  if (std::fwrite(piece_.data(), 1, piece_.size(), file_.get()) != piece_.size()) fail();
  piece_.clear();
}

void HeldOutput::release(std::ostream& out) {
  if (file_) {
    // Flushing pushes the buffered writes into the file before the rewind, so the read sees every
    // byte.
    if (std::fflush(file_.get()) != 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0) fail();
    std::vector<char> buffer(kHeldPiece);
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file_.get())) > 0) {
      out.write(buffer.data(), static_cast<std::streamsize>(got));
    }
    if (std::ferror(file_.get()) != 0) fail();
    file_.reset();
  }
  // The memory piece holds the newest text, so it goes out after the file's bytes.
  out << piece_;
  piece_.clear();
}

}  // namespace vorn
