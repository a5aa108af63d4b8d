// The errors that end a command or the editor: an input/output error on a file, and output
// that would land on the game file.
#pragma once

#include <stdexcept>

namespace vorn {

// An input/output error after the file was opened. It ends the program: the terminal is
// restored, one line naming the file and the system's error text goes to standard error,
// and the exit status is 1.
struct IoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Output that would land on the open game file (a rules dump or profile whose path leads to
// it). Refused before anything is written; the text names the path.
struct OutputOntoGameFile : IoError {
  using IoError::IoError;
};

// A write into a game file that was opened for reading only (a view of a file that must not
// change). Refused before anything is written.
struct GameFileReadOnly : IoError {
  using IoError::IoError;
};

}  // namespace vorn
