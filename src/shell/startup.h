// The editor's main sequence: find, open and identify the game file, run the main loop,
// and say farewell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/game.h"
#include "platform/console.h"
#include "ui/editor.h"

namespace vorn {

inline constexpr std::string_view kKeyPrompt = "Press any key to continue. . . ";
inline constexpr std::string_view kFarewell = "Program exited. Have fun!";

// How the game file is opened: for editing, or for viewing only (nothing can change it).
enum class OpenMode { ReadWrite, ReadOnly };

// Said on standard error after the open error when the file can be read but not written.
inline constexpr std::string_view kWriteProtectedHint =
    "the game file is write-protected; --read-only opens it for viewing";

struct RunResult {
  int status = 0;
  // The error line shown at start-up; printed again on standard error once the
  // terminal is restored, so that it stays readable in the shell.
  std::string errorLine;
  // A line for standard error after errorLine (without the program's name): why, when known.
  std::string errorHint;
  bool farewell = false;
};

// Sets gameFileName and gameFilePath from the first argument (or the default name).
void resolveGameFileName(EditorState& state, const std::vector<std::string>& args);
void initEditorState(EditorContext& ed);
RunResult runEditor(Console& console, Game& game, const std::vector<std::string>& args,
                    OpenMode mode = OpenMode::ReadWrite);

}  // namespace vorn
