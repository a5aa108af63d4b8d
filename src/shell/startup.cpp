/*
 * Runs one editor session: resolve the game file name from the arguments, open the file in the
 * chosen mode, identify it, draw the main screen and read keys until quit. Each failure closes any
 * file it opened, shows its line under the title bar and waits for a key. It then returns status
 * 1, with the line kept in RunResult for standard error. A normal end closes the file, clears the
 * screen and shows the farewell.
 */
#include "shell/startup.h"

#include "editing/edit_popup.h"
#include "model/identification.h"
#include "screen/layout.h"
#include "screen/main_screen.h"
#include "screen/popup.h"
#include "screen/primitives.h"
#include "shell/main_loop.h"

namespace vorn {

void resolveGameFileName(EditorState& state, const std::vector<std::string>& args) {
  const GameFileName file = gameFileName(args);
  state.gameFileName = file.name;
  state.gameFilePath = file.path;
}

// The panes are reset and the section pane given its last index before loadItemList and
// redrawScreen use them, and the full redraw runs last.
void initEditorState(EditorContext& ed) {
  ViewState& view = ed.view();
  view.bitEditMode = false;
  view.researchMode = false;
  setColours(ed.console, inactiveTextColour);
  ed.console.clearScreen();
  drawStaticLines(ed);
  view.focus = kSectionPane;
  view.popup = &editPopupView();
  for (PaneState& pane : view.panes) pane = PaneState{};
  view.pane(kSectionPane).lastIndex = kLastSection;
  loadItemList(ed);
  redrawScreen(ed);
}

namespace {

// Clears the screen first, so unlike the open error the line stands alone under the title bar at
// row 3.
void showStartupError(EditorContext& ed, const std::string& line) {
  Console& console = ed.console;
  setColours(console, {kLightGrey, kBlack});
  console.clearScreen();
  drawTitleBar(ed);
  console.moveTo(1, 3);
  console.writeText(line);
  console.writeLineEnd();
  waitForKey(ed, kKeyPrompt);
}

}  // namespace

RunResult runEditor(Console& console, Game& game, const std::vector<std::string>& args,
                    OpenMode mode) {
  EditorContext ed{console, game, {}};
  RunResult result;
  console.clearScreen();
  console.moveTo(1, 3);
  resolveGameFileName(ed.state, args);

  const std::string& path = ed.state.gameFilePath;
  const bool opened =
      mode == OpenMode::ReadOnly ? game.file.openReadOnly(path) : game.file.open(path);
  if (!opened) {
    result.errorLine = "Error opening \"" + path + "\".";
    // Readable but not writable: the user may only have meant to look at it.
    if (mode == OpenMode::ReadWrite && game.file.openReadOnly(path)) {
      game.file.close();
      result.errorHint = std::string(kWriteProtectedHint);
    }
    console.writeText(result.errorLine);
    console.writeLineEnd();
    // The title bar is drawn after the error line, then the cursor goes to row 4 so the prompt
    // lands below the line written at row 3.
    drawTitleBar(ed);
    console.moveTo(1, 4);
    waitForKey(ed, kKeyPrompt);
    result.status = 1;
    return result;
  }

  // An empty line means the file was identified; anything else is the reason it was not.
  result.errorLine = identifyGameFile(game, ed.state.gameFileName);
  if (!result.errorLine.empty()) {
    game.file.close();
    showStartupError(ed, result.errorLine);
    result.status = 1;
    return result;
  }

  initEditorState(ed);
  // The loop runs until a key's action leaves key::Quit in lastKey.
  ed.state.lastKey = 0;
  while (ed.state.lastKey != key::Quit) handleKey(ed);

  // The file is closed before the farewell screen on every normal end.
  game.file.close();
  setColours(console, {kLightGrey, kBlack});
  console.clearScreen();
  drawTitleBar(ed);
  console.moveTo(1, 3);
  console.writeText(kFarewell);
  console.writeLineEnd();
  result.farewell = true;
  return result;
}

}  // namespace vorn
