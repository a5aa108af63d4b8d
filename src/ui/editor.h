// The editor's state and the context that every handler works on: the console it draws
// on, the open game file and the state. Passing it by reference (instead of globals) lets
// a test run several editors side by side.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/edit_history.h"
#include "model/game.h"
#include "platform/console.h"
#include "values/choice_list.h"

namespace vorn {

inline constexpr int kSectionPane = 1;
inline constexpr int kItemPane = 2;
inline constexpr int kFieldPane = 3;
inline constexpr int kPopupPane = 4;

inline constexpr int kValueRows = 20;

struct PaneState {
  int cursorRow = 0;
  int topIndex = 0;
  int lastRow = 0;
  int lastIndex = 0;

  int selected() const { return topIndex + cursorRow; }
};

struct EditorContext;

// How the screen draws the popup of the main loop (focus 4) without knowing what it holds:
// the popup's own drawing routines, which the shell names when it sets the editor up. The
// screen calls them where a redraw reaches the popup.
struct PopupView {
  // Draws the whole popup again over a main screen that was just cleared (a full redraw).
  void (*redraw)(EditorContext& ed);
  // Draws the popup pane: its list built afresh (or binary editing's value lines).
  void (*drawPane)(EditorContext& ed);
  // Draws row `row` of the popup pane after its cursor moved (the bit cursor while binary
  // editing).
  void (*drawRow)(EditorContext& ed, int row);
};

struct ViewState {
  int focus = kSectionPane;
  int previousFocus = kSectionPane;
  std::array<PaneState, 4> panes{};  // panes 1..4
  const FieldTable* fieldTable = nullptr;
  std::vector<std::string> itemNames = std::vector<std::string>(kMaxListEntries);
  std::array<std::string, kValueRows> valueTexts{};
  std::vector<std::string> listNames = std::vector<std::string>(kMaxListEntries);
  bool researchMode = false;
  bool bitEditMode = false;
  std::string binaryOldValue;        // the spaced hex text of the field when binary editing began
  const PopupView* popup = nullptr;  // the popup that focus 4 shows

  PaneState& pane(int p) { return panes[p - 1]; }
  const PaneState& pane(int p) const { return panes[p - 1]; }
};

struct EditorState {
  std::string gameFileName;  // upper case, without directory
  std::string gameFilePath;  // full path
  std::uint8_t lastKey = 0;  // 255 ends the main loop
  ViewState view;
  std::string entryMessage;  // outcome of the last typed entry
  std::string findText;      // what the last find looked for; empty before the first
  EditHistory history;       // the changes made since start-up, for undo and redo
};

struct EditorContext {
  Console& console;
  Game& game;
  EditorState state;

  ViewState& view() { return state.view; }
  const ViewState& view() const { return state.view; }
  int selectedSection() const { return state.view.pane(kSectionPane).selected(); }
  int selectedItem() const { return state.view.pane(kItemPane).selected(); }
  int selectedField() const { return state.view.pane(kFieldPane).selected(); }
  FieldPath selectedPath() const { return {selectedSection(), selectedItem(), selectedField()}; }
  const FieldDef& selectedFieldDef() const {
    return (*sectionDef(selectedSection()).fields)[selectedField()];
  }
};

}  // namespace vorn
