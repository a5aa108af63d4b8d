// vorn2edit: the full-screen editor for the data tables of the Vorn II executable.
#include <array>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "base/identity.h"
#include "base/io_error.h"
#include "cli/command_line.h"
#include "platform/cp437.h"
#include "platform/standard_streams.h"
#include "platform/terminal_check.h"
#include "platform/terminal_console.h"
#include "platform/terminal_text.h"
#include "screen/main_screen.h"
#include "shell/startup.h"

namespace {

using vorn::kCp437Fallback;
using vorn::kCp437Unicode;

// Text of the screen, for the normal terminal once the full-screen view is gone.
std::string terminalText(std::string_view cp437, bool utf8) {
  std::string out;
  for (char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (utf8) {
      vorn::appendUtf8(out, kCp437Unicode[byte]);
    } else {
      const vorn::FallbackGlyph glyph = kCp437Fallback[byte];
      out.push_back(glyph.lineDrawing ? (byte == 0xCD || byte == 0xC4 ? '=' : '+') : glyph.ch);
    }
  }
  return out;
}

int runInteractive(const std::vector<std::string>& args) {
  if (!vorn::TerminalConsole::standardStreamsAreTerminals()) {
    std::fprintf(stderr, "vorn2edit: the editor needs a terminal on standard input and output\n");
    return 2;
  }
  if (const std::string shortcoming = vorn::terminalShortcoming(); !shortcoming.empty()) {
    std::fprintf(stderr, "vorn2edit: %s\n", vorn::userTextForTerminal(shortcoming).c_str());
    return 2;
  }
  vorn::Game game;
  vorn::RunResult result;
  bool utf8 = false;
  try {
    vorn::TerminalConsole console;
    utf8 = vorn::glyphSetForLocale() == vorn::GlyphSet::Unicode;
    result = vorn::runEditor(console, game, args);
  } catch (const vorn::IoError& error) {
    std::fprintf(stderr, "vorn2edit: %s\n", vorn::userTextForTerminal(error.what()).c_str());
    return 1;
  }
  // The error line names the path the user gave, which may hold any bytes.
  if (!result.errorLine.empty()) {
    std::fprintf(stderr, "%s\n", vorn::userTextForTerminal(result.errorLine).c_str());
  }
  if (result.farewell) {
    std::printf("%s\n\n%s\n", terminalText(vorn::titleBarText(), utf8).c_str(),
                std::string(vorn::kFarewell).c_str());
  }
  return result.status;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything is opened: a closed descriptor 0, 1 or 2 would go to the game file.
  if (!vorn::openClosedStandardDescriptors()) return 1;
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    const vorn::CommandLine command = vorn::parseCommandLine(args);
    switch (command.kind) {
      case vorn::CommandKind::Help: {
        // The whole text waits in the buffer, so that a write that fails is the flush that
        // standardOutputStatus makes, which tells why. (Trivially destructible: it outlives
        // every flush, the one at exit included.)
        static std::array<char, 1 << 16> buffer;
        std::setvbuf(stdout, buffer.data(), _IOFBF, buffer.size());
        std::fputs(vorn::helpText().c_str(), stdout);
        return vorn::standardOutputStatus(0, 1);
      }
      case vorn::CommandKind::Version:
        std::printf("vorn2edit %s\n", std::string(vorn::editorVersion).c_str());
        return vorn::standardOutputStatus(0, 1);
      case vorn::CommandKind::Usage:
        std::fprintf(stderr, "vorn2edit: %s\n%s", vorn::userTextForTerminal(command.error).c_str(),
                     vorn::usageText().c_str());
        return 2;
      case vorn::CommandKind::Edit:
        return runInteractive(command.operands);
      default:
        return vorn::runCommand(command);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vorn2edit: %s\n", vorn::userTextForTerminal(error.what()).c_str());
    return 1;
  }
}
