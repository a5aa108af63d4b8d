#include "editing/profile_popup.h"

#include "editing/edit_popup.h"
#include "ini/ini_text.h"
#include "ini/profile.h"
#include "ini/profile_reader.h"
#include "screen/main_screen.h"
#include "screen/popup.h"
#include "screen/primitives.h"

namespace vorn {

void loadProfile(EditorContext& ed) {
  const std::string path = profilePath(ed.state.gameFilePath);
  openInfoPopup(ed, profileLoadRect);
  const int x = profileLoadRect.textColumn();
  writeAt(ed.console, x, profileLoadRect.y, "[GAME INFO LOAD]");
  writeAt(ed.console, x, profileLoadRect.y + 2, "Loading information from:");
  writeAt(ed.console, x, profileLoadRect.y + 3, shortenPath(path));
  if (ed.game.file.readOnly()) {
    writeAt(ed.console, x, profileLoadRect.y + 4, kReadOnlyMessage);
    return closeInfoPopup(ed);
  }
  // A pipe or a device in the profile's place is not read (it could block the editor or
  // never end): like a directory there, it is no profile.
  const bool found = readProfileFile(ed.game, path).file == TextFileRead::Done;
  // In research mode the item texts show raw values, which the profile may have changed.
  if (found) loadItemList(ed);
  writeAt(ed.console, x, profileLoadRect.y + 4,
          found ? "Done." : "Failed: file \"profile.ini\" not found.");
  closeInfoPopup(ed);
}

}  // namespace vorn
