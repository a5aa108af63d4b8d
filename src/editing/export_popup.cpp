// The export popup (F10 and F7): names the file being written, writes it, and waits for a
// key before the main screen comes back.
#include "editing/export_popup.h"

#include "ini/ini_text.h"
#include "ini/profile.h"
#include "ini/rules_dump.h"
#include "screen/popup.h"
#include "screen/primitives.h"

namespace vorn {

void exportToIni(EditorContext& ed, ExportMode mode) {
  const std::string path = mode == ExportMode::RulesDump
                               ? rulesDumpPath(ed.game, ed.state.gameFilePath)
                               : profilePath(ed.state.gameFilePath);
  openInfoPopup(ed, exportRect);
  const int x = exportRect.textColumn();
  writeAt(ed.console, x, exportRect.y, "[GAME INFO DUMP]");
  writeAt(ed.console, x, exportRect.y + 2, "Dumping information to:");
  writeAt(ed.console, x, exportRect.y + 3, shortenPath(path));
  // The files beside the game file are replaced as regular files, whatever a mod archive
  // left at their names: a link there is never followed out of the directory. The writers
  // read the game file, never the screen, so research mode cannot reach them.
  if (mode == ExportMode::RulesDump) {
    writeRulesDump(ed.game, path, AtName::ReplaceWhatIsThere);
  } else {
    writeProfile(ed.game, path, AtName::ReplaceWhatIsThere);
  }
  writeAt(ed.console, x, exportRect.y + 4, "Done.");
  closeInfoPopup(ed);
}

}  // namespace vorn
