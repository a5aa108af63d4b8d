#include "platform/terminal_check.h"

// <term.h> defines macros named after every terminfo capability (lines, width, ...), so
// this file holds nothing else.
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/console.h"

namespace vorn {

namespace {

bool hasCapability(const char* text) {
  return text != nullptr && text != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::string terminalShortcoming() {
  int status = 0;
  // Reads the terminal's description and size (the window's, or LINES and COLUMNS as the
  // user set them, as the console will see it); writes nothing.
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return {};
  const bool addressesCursor = hasCapability(tigetstr(const_cast<char*>("cup")));
  const int height = tigetnum(const_cast<char*>("lines"));
  const int width = tigetnum(const_cast<char*>("cols"));
  del_curterm(cur_term);
  if (!addressesCursor) {
    const char* term = std::getenv("TERM");
    return std::string("the terminal \"") + (term != nullptr ? term : "") +
           "\" cannot move the cursor";
  }
  // A size the terminal does not report (0 or less) is left to the console's check.
  const bool sizeKnown = height > 0 && width > 0;
  if (sizeKnown && (height < kScreenRows || width < kScreenColumns)) {
    return "the terminal is " + std::to_string(width) + "x" + std::to_string(height) +
           "; the editor needs " + std::to_string(kScreenColumns) + "x" +
           std::to_string(kScreenRows);
  }
  return {};
}

}  // namespace vorn
