// The game-version information screen and the about screen.
#include "info/about.h"

#include <array>
#include <string>

#include "base/identity.h"
#include "model/versions.h"
#include "screen/layout.h"
#include "screen/popup.h"
#include "screen/primitives.h"

namespace vorn {

namespace {

// The eighth description line of a release is never shown: the frame has room for seven.
constexpr int kShownDescriptionLines = 7;

// The tooling credit shares the title row, starting at kToolingColumn; the static_assert below
// keeps it at most 18 characters so it ends inside the frame.
constexpr std::string_view kToolingCredit = "C++20 / ncursesw";
constexpr std::string_view kAuthorContact = "brannick@vorn2edit.invalid";
constexpr std::string_view kProjectStartLine = "Project started on 11 December 2026.";
constexpr std::string_view kReleaseLine = "Current version: 11 December 2026.";

// One credit line at an absolute screen row, not an offset from the popup's top: moving aboutRect
// moves the header lines but leaves these rows where they are.
struct AboutLine {
  int row;
  std::string_view text;
};

// Rows 10, 14 and 19 stay blank between the three groups.
constexpr std::array<AboutLine, 9> kCredits{{
    {11, "Written for the modders of Vorn II who want to"},
    {12, "change its unit, structure and house tables"},
    {13, "without touching a single line of the game's code."},
    {15, "Thanks to the people who charted the game's tables"},
    {16, "field by field, and to everyone who shared notes"},
    {17, "on the data inside the executable: this editor"},
    {18, "is built on their research."},
    {20, "The screen layout follows the classic two-column"},
    {21, "table editors of the DOS days."},
}};

constexpr int kTextColumn = aboutRect.textColumn();
constexpr int kToolingColumn = 49;

static_assert(kToolingCredit.size() <= 18, "the tooling credit ends inside the frame");

}  // namespace

// Writes the version's name, underlines it with single-frame rules exactly as long as the name,
// then writes seven description lines from rect.y + 3 on.
void showVersionInfo(EditorContext& ed) {
  const GameVersion& version = ed.game.version();
  const PopupRect& rect = versionInfoRect;
  const int x = rect.textColumn();
  openInfoPopup(ed, rect);
  writeAt(ed.console, x, rect.y, "[GAME VERSION INFO]");
  writeAt(ed.console, x, rect.y + 1, version.name);
  drawRun(ed.console, x, rect.y + 2, static_cast<int>(version.name.size()), singleFrame.horizontal);
  // Only indexes 0 to 6 are read, so the eighth description line is never drawn.
  for (int i = 0; i < kShownDescriptionLines; ++i) {
    writeAt(ed.console, x, rect.y + 3 + i, version.descriptionLines[i]);
  }
  closeInfoPopup(ed);
}

void showAbout(EditorContext& ed) {
  // Title and version joined by one blank; its length also sets the width of the underline two
  // rows down.
  const std::string title = std::string(editorTitle) + " " + std::string(editorVersion);
  const std::string author =
      "Created by " + std::string(editorAuthor) + " <" + std::string(kAuthorContact) + ">";
  const PopupRect& rect = aboutRect;
  openInfoPopup(ed, rect);
  writeAt(ed.console, kTextColumn, rect.y, "[INFO]");
  writeAt(ed.console, kTextColumn, rect.y + 1, title);
  // Written after the title on the same row, so a title reaching column 49 would have its end
  // covered by the credit.
  writeAt(ed.console, kToolingColumn, rect.y + 1, kToolingCredit);
  drawRun(ed.console, kTextColumn, rect.y + 2, static_cast<int>(title.size()),
          singleFrame.horizontal);
  writeAt(ed.console, kTextColumn, rect.y + 3, author);
  writeAt(ed.console, kTextColumn, rect.y + 4, kProjectStartLine);
  writeAt(ed.console, kTextColumn, rect.y + 5, kReleaseLine);
  // The credits are drawn last, each at its own fixed row below the header lines.
  for (const AboutLine& line : kCredits) writeAt(ed.console, kTextColumn, line.row, line.text);
  closeInfoPopup(ed);
}

}  // namespace vorn
