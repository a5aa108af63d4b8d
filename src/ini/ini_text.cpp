/*
 * Helpers shared by the ini writers: the path of an ini file beside the game file, the remark line
 * that names the editor, CR LF line ends, and a path shortened for display.
 */
#include "ini/ini_text.h"

#include "base/identity.h"
#include "platform/paths.h"
#include "values/value_text.h"

namespace vorn {

namespace {

constexpr std::size_t kShownPathLength = 58;
constexpr std::size_t kPathHeadLength = 27;
constexpr std::size_t kPathTailLength = 28;

}  // namespace

std::string iniFilePath(std::string_view gameFilePath, std::string_view baseName) {
  return directoryPart(gameFilePath) + std::string(baseName) + ".ini";
}

std::string createdWithLine() {
  return "; Created with " + std::string(editorTitle) + " " + std::string(editorVersion) +
         " (created by " + std::string(editorAuthor) + ")";
}

void appendLine(std::string& text, std::string_view line) {
  text.append(line);
  text.append("\r\n");
}

// A longer path keeps its first 27 and last 28 characters around "...", each part trimmed at the
// cut, so the result is at most 58 characters (27 + 3 + 28); a path of 58 or fewer comes back
// unchanged.
std::string shortenPath(std::string_view path) {
  if (path.size() <= kShownPathLength) return std::string(path);
  return trimRight(path.substr(0, kPathHeadLength)) + "..." +
         trimLeft(path.substr(path.size() - kPathTailLength));
}

}  // namespace vorn
