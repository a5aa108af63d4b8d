#include "editing/profile_popup.h"

#include <cstddef>

#include "editing/edit_popup.h"
#include "ini/ini_text.h"
#include "ini/profile.h"
#include "ini/profile_reader.h"
#include "screen/main_screen.h"
#include "screen/popup.h"
#include "screen/primitives.h"

namespace vorn {

namespace {

void drawLoadText(EditorContext& ed, const std::string& path) {
  const int x = profileLoadRect.textColumn();
  writeAt(ed.console, x, profileLoadRect.y, "[GAME INFO LOAD]");
  writeAt(ed.console, x, profileLoadRect.y + 2, "Loading information from:");
  writeAt(ed.console, x, profileLoadRect.y + 3, shortenPath(path));
}

// "3 lines skipped; the first is line 12:" or "1 line skipped, line 12:".
std::string skippedCountText(const ProfileLoadReport& report) {
  const std::size_t count = report.skipped.size();
  const std::string first = "line " + std::to_string(report.skipped.front().lineNumber) + ":";
  if (count == 1) return "1 line skipped, " + first;
  return std::to_string(count) + " lines skipped; the first is " + first;
}

// The reason as a sentence of the popup: "No unit or structure has that name."
std::string reasonSentence(ProfileSkip reason) {
  std::string text(skipReasonText(reason));
  if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') text.front() -= 'a' - 'A';
  return text + ".";
}

// Lines that were of no use leave values unloaded that the user meant to load: the popup
// grows by a row and says how many there were, and where and why the first one was skipped.
void drawSkippedLines(EditorContext& ed, const std::string& path, const ProfileLoadReport& report) {
  const PopupRect& r = profileSkipRect;
  drawFrame(ed.console, r.x, r.y, r.width, r.height, -1, true, true);
  drawLoadText(ed, path);
  writeAt(ed.console, r.textColumn(), r.y + 5, skippedCountText(report));
  writeAt(ed.console, r.textColumn(), r.y + 6, reasonSentence(report.skipped.front().reason));
}

}  // namespace

void loadProfile(EditorContext& ed) {
  const std::string path = profilePath(ed.state.gameFilePath);
  openInfoPopup(ed, profileLoadRect);
  drawLoadText(ed, path);
  if (ed.game.file.readOnly()) {
    writeAt(ed.console, profileLoadRect.textColumn(), profileLoadRect.y + 4, kReadOnlyMessage);
    return closeInfoPopup(ed);
  }
  // A pipe or a device in the profile's place is not read (it could block the editor or
  // never end): like a directory there, it is no profile.
  const ProfileLoadReport report = readProfileFile(ed.game, path);
  const bool found = report.file == TextFileRead::Done;
  // In research mode the item texts show raw values, which the profile may have changed.
  if (found) loadItemList(ed);
  if (found && !report.skipped.empty()) drawSkippedLines(ed, path, report);
  writeAt(ed.console, profileLoadRect.textColumn(), profileLoadRect.y + 4,
          found ? "Done." : "Failed: file \"profile.ini\" not found.");
  closeInfoPopup(ed);
}

}  // namespace vorn
