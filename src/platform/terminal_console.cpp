#include "platform/terminal_console.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/io_error.h"
#include "platform/keys.h"

namespace vorn {

namespace {

constexpr const char* kEnlargeRequest = "Please enlarge the terminal to at least 80x25";
constexpr const char* kEnlargeQuitHint = "or press Escape to end the editor.";
// Inputs collected at once after an Escape or inside a paste: enough for any escape
// sequence and an Alt key, and a bounded share of a long paste.
constexpr std::size_t kMaxInputs = 256;
// When the limit cuts a delivery, this many inputs at its end wait for the next one, so
// that no escape sequence (the paste end among them) is cut in two.
constexpr std::size_t kLongestSequence = 16;
// Ctrl-L: the terminal's contents are sent again from the console's copy.
constexpr char32_t kRepaintCharacter = 0x0C;

// Bracketed paste (DEC mode 2004): the terminal marks pasted text, so that a paste is never
// taken for typed keys. Terminals that do not know the mode ignore it.
constexpr std::string_view kBracketedPasteOn = "\x1b[?2004h";
constexpr std::string_view kBracketedPasteOff = "\x1b[?2004l";

// Writes straight to the terminal, past the library's buffer (also from a signal handler).
void writeToTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// curses colour numbers of the DOS colours 0..7 (DOS counts blue as 1, curses as 4).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short brightCursesColour(int colour) {
  return static_cast<short>(kCursesColour[colour & 7] + (colour >= 8 ? 8 : 0));
}

// Pair numbers: with 16 colours one pair for every foreground 0..15 on every background 0..7;
// with 8 colours one for every base colour on every other base colour (pair 0 is the
// terminal's own and cannot be set).
short sixteenColourPair(int foreground, int background) {
  return static_cast<short>(1 + background * 16 + foreground);
}
short eightColourPair(int base, int background) {
  return static_cast<short>(1 + background * 8 + base);
}

struct CellStyle {
  attr_t attributes;
  short pair;
};

CellStyle cellStyle(int foreground, int background, TerminalConsole::ColourMode mode) {
  switch (mode) {
    case TerminalConsole::ColourMode::Sixteen:
      return {A_NORMAL, sixteenColourPair(foreground, background)};
    case TerminalConsole::ColourMode::EightWithBold: {
      // Bright foregrounds are their base colour in bold. A foreground whose base colour is
      // the background (yellow on brown, dark grey on black) would vanish on a terminal that
      // does not brighten bold text, so it is shown light grey (black on light grey).
      int base = foreground & 7;
      if (base == background) base = background == 7 ? 0 : 7;
      return {foreground >= 8 ? A_BOLD : A_NORMAL, eightColourPair(base, background)};
    }
    case TerminalConsole::ColourMode::Monochrome:
      break;
  }
  // Without colours the cursor rows (red or another light background) stand out in reverse
  // video; blue and black backgrounds are the normal text.
  attr_t attributes = foreground >= 8 ? A_BOLD : A_NORMAL;
  if (background > 1) attributes |= A_REVERSE;
  return {attributes, 0};
}

// Every signal whose default action ends the program (the stop signals SIGTSTP, SIGTTIN
// and SIGTTOU are the terminal library's: it gives the terminal back before the program
// stops and takes it again when it continues). A program error's handler installed by
// another part of the process (a sanitizer's report) is left in place.
struct TerminatingSignal {
  int number;
  bool programError;
};

constexpr TerminatingSignal kTerminatingSignals[] = {
    {SIGHUP, false},    {SIGINT, false},  {SIGQUIT, false}, {SIGTERM, false},
    {SIGUSR1, false},   {SIGUSR2, false}, {SIGPIPE, false}, {SIGALRM, false},
    {SIGVTALRM, false}, {SIGPROF, false}, {SIGXCPU, false}, {SIGXFSZ, false},
#ifdef SIGIO
    {SIGIO, false},
#endif
#ifdef SIGPWR
    {SIGPWR, false},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, false},
#endif
    {SIGABRT, true},    {SIGSEGV, true},  {SIGBUS, true},   {SIGFPE, true},
    {SIGILL, true},     {SIGSYS, true},
};

// The handlers this program installed and what they replaced, by signal number. Signal
// handlers can reach no context, so this is the program's one piece of global state (see
// restoreTerminalAndReraise and suspendWithoutBracketedPaste).
struct TakenSignals {
  bool taken[NSIG] = {};
  struct sigaction previous[NSIG] = {};
  bool installed = false;
};
TakenSignals takenSignals;

// Only the minimum: give the terminal back, then die of the signal as if it had no handler
// (SA_RESETHAND has already put the default action back; the signal raised here arrives
// as soon as the handler returns).
void restoreTerminalAndReraise(int signalNumber) {
  endwin();
  writeToTerminal(kBracketedPasteOff);
  raise(signalNumber);
}

// Ctrl-Z: the terminal library's own handler gives the terminal back, stops the program
// and takes the terminal again when it continues; the shell meanwhile gets no bracketed
// paste it did not ask for.
void suspendWithoutBracketedPaste(int signalNumber) {
  writeToTerminal(kBracketedPasteOff);
  takenSignals.previous[signalNumber].sa_handler(signalNumber);
  writeToTerminal(kBracketedPasteOn);
}

// Wraps the terminal library's handler of the stop signal, when it installed one.
void takeSuspendSignal() {
  struct sigaction current {};
  if (takenSignals.taken[SIGTSTP] || sigaction(SIGTSTP, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler == SIG_DFL ||
      current.sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction action = current;
  action.sa_handler = suspendWithoutBracketedPaste;
  if (sigaction(SIGTSTP, &action, &takenSignals.previous[SIGTSTP]) != 0) return;
  takenSignals.taken[SIGTSTP] = true;
}

// Takes the signal unless the user ignores it (nohup, a shell's background job) or, for a
// program error, something else already handles it.
void takeSignal(int signalNumber, bool programError, const struct sigaction& action) {
  if (signalNumber <= 0 || signalNumber >= NSIG || takenSignals.taken[signalNumber]) return;
  struct sigaction current {};
  if (sigaction(signalNumber, nullptr, &current) != 0) return;
  if (current.sa_handler == SIG_IGN) return;
  if (programError && current.sa_handler != SIG_DFL) return;
  if (sigaction(signalNumber, &action, &takenSignals.previous[signalNumber]) != 0) return;
  takenSignals.taken[signalNumber] = true;
}

}  // namespace

void installTerminalSignalHandlers() {
  if (takenSignals.installed) return;
  struct sigaction action {};
  action.sa_handler = restoreTerminalAndReraise;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (const TerminatingSignal& signal : kTerminatingSignals) {
    takeSignal(signal.number, signal.programError, action);
  }
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  // The real-time signals end the program too when nobody handles them.
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    takeSignal(signalNumber, false, action);
  }
#endif
  takeSuspendSignal();
  takenSignals.installed = true;
}

void removeTerminalSignalHandlers() {
  if (!takenSignals.installed) return;
  for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
    if (!takenSignals.taken[signalNumber]) continue;
    sigaction(signalNumber, &takenSignals.previous[signalNumber], nullptr);
    takenSignals.taken[signalNumber] = false;
  }
  takenSignals.installed = false;
}

bool TerminalConsole::standardStreamsAreTerminals() {
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

TerminalConsole::TerminalConsole() {
  // ncursesw needs the user's character set; numbers keep the C format everywhere else in the
  // program (the rules dump and the profile are written with it).
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  glyphs_ = glyphSetForLocale();

  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* term = std::getenv("TERM");
    throw IoError(std::string("terminal: cannot drive terminal type \"") +
                  (term != nullptr ? term : "") + "\"");
  }
  set_term(screen_);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  // A refresh is always finished, in as few writes as the library's buffer allows, instead
  // of being checked for typed-ahead keys between lines: the screen is never left half drawn.
  typeahead(-1);
  set_escdelay(escapeDelayMilliseconds(std::getenv("ESCDELAY")));
  curs_set(1);
  setUpColours();
  installTerminalSignalHandlers();
  writeToTerminal(kBracketedPasteOn);
  checkSize();
  present();
}

TerminalConsole::~TerminalConsole() {
  present();
  endwin();
  writeToTerminal(kBracketedPasteOff);
  removeTerminalSignalHandlers();
  delscreen(screen_);
}

void TerminalConsole::setUpColours() {
  colourMode_ = ColourMode::Monochrome;
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS > sixteenColourPair(15, 7)) {
    colourMode_ = ColourMode::Sixteen;
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        init_pair(sixteenColourPair(foreground, background), brightCursesColour(foreground),
                  kCursesColour[background]);
      }
    }
  } else if (COLORS >= 8 && COLOR_PAIRS > eightColourPair(6, 7)) {
    colourMode_ = ColourMode::EightWithBold;
    for (int background = 0; background < 8; ++background) {
      for (int base = 0; base < 8; ++base) {
        if (base == background) continue;
        init_pair(eightColourPair(base, background), kCursesColour[base],
                  kCursesColour[background]);
      }
    }
  }
}

void TerminalConsole::moveTo(int column, int row) {
  column_ = column < 1 ? 1 : column > kScreenColumns ? kScreenColumns : column;
  row_ = row < 1 ? 1 : row > kScreenRows ? kScreenRows : row;
}

void TerminalConsole::clearScreen() {
  for (auto& line : cells_) {
    line.fill(ShadowCell{' ', static_cast<std::uint8_t>(foreground_),
                         static_cast<std::uint8_t>(background_)});
  }
  column_ = 1;
  row_ = 1;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) drawCell(column, row);
  }
}

void TerminalConsole::writeChar(std::uint8_t ch) {
  cells_[row_ - 1][column_ - 1] = ShadowCell{ch, static_cast<std::uint8_t>(foreground_),
                                             static_cast<std::uint8_t>(background_)};
  drawCell(column_, row_);
  // The screen never scrolls: after the bottom-right cell the cursor stays there.
  if (column_ < kScreenColumns) {
    ++column_;
  } else if (row_ < kScreenRows) {
    column_ = 1;
    ++row_;
  }
}

void TerminalConsole::writeLineEnd() {
  column_ = 1;
  if (row_ < kScreenRows) ++row_;
}

bool TerminalConsole::keyAvailable() {
  while (keys_.empty() && !endRequested_ && fetchKeys(false)) {
  }
  return !keys_.empty();
}

// Once Escape was pressed on the enlarge request, every key read is Escape: it cancels
// whatever waits for a key until the main screen takes it as the end of the editor.
std::uint8_t TerminalConsole::readKey() {
  while (keys_.empty() && !endRequested_) fetchKeys(true);
  if (keys_.empty()) return key::Escape;
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

// Writes one shadow cell to the curses screen (shown at the next refresh). Every byte goes
// out as a glyph: a control byte sent raw would move the terminal's cursor or worse.
void TerminalConsole::drawCell(int column, int row) {
  if (tooSmall_) return;
  const ShadowCell& cell = cells_[row - 1][column - 1];
  const CellStyle style = cellStyle(cell.foreground, cell.background, colourMode_);
  if (glyphs_ == GlyphSet::Unicode) {
    const wchar_t text[2] = {static_cast<wchar_t>(kCp437Unicode[cell.ch]), L'\0'};
    cchar_t wide{};
    setcchar(&wide, text, style.attributes, style.pair, nullptr);
    mvwadd_wch(stdscr, row - 1, column - 1, &wide);
  } else {
    const FallbackGlyph glyph = kCp437Fallback[cell.ch];
    const chtype base =
        glyph.lineDrawing ? NCURSES_ACS(glyph.ch) : static_cast<unsigned char>(glyph.ch);
    mvwaddch(stdscr, row - 1, column - 1, base | style.attributes | COLOR_PAIR(style.pair));
  }
}

void TerminalConsole::repaint() {
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) drawCell(column, row);
  }
}

void TerminalConsole::checkSize() {
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  tooSmall_ = rows < kScreenRows || columns < kScreenColumns;
  // The terminal may have reflowed or lost what it showed: send every cell again.
  clearok(stdscr, TRUE);
  if (tooSmall_) {
    showEnlargeRequest();
  } else {
    repaint();
  }
}

void TerminalConsole::showEnlargeRequest() {
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  mvwaddstr(stdscr, 0, 0, kEnlargeRequest);
  mvwaddstr(stdscr, 1, 0, kEnlargeQuitHint);
}

void TerminalConsole::present() {
  if (!tooSmall_) wmove(stdscr, row_ - 1, column_ - 1);
  wrefresh(stdscr);
}

// One get_wch, waiting for it or not. Without wait an empty result means that nothing is
// pending; with wait it only comes after a key.
std::optional<TerminalInput> TerminalConsole::readInput(bool wait) {
  wtimeout(stdscr, wait ? -1 : 0);
  for (;;) {
    wint_t code = 0;
    errno = 0;
    const int result = wget_wch(stdscr, &code);
    if (result == KEY_CODE_YES) return inputKeyCode(static_cast<int>(code));
    if (result == OK) return inputCharacter(static_cast<char32_t>(code));
    if (!wait) return std::nullopt;
    if (errno != EINTR) throw IoError("terminal: input/output error");
  }
}

// Reads what the terminal delivers next and queues the key bytes. After an Escape, and
// inside a paste, everything that follows at once is read too, so that escape sequences and
// Alt keys are told from the Escape key and a paste comes in large pieces. A window resize
// and Ctrl-L repaint the screen and are no keys. False when nothing was read or left over.
bool TerminalConsole::fetchKeys(bool wait) {
  present();
  const TerminalInput resize = inputKeyCode(KEY_RESIZE);
  if (inputs_.empty()) {
    const std::optional<TerminalInput> first = readInput(wait);
    if (!first) return false;
    if (*first == resize) {
      checkSize();
      present();
      return true;
    }
    inputs_.push_back(*first);
  }
  bool cut = false;
  if (pasting_ || inputs_.front() == inputCharacter(key::Escape)) {
    for (;;) {
      if (inputs_.size() >= kMaxInputs) {
        cut = true;
        break;
      }
      const std::optional<TerminalInput> next = readInput(false);
      if (!next) break;
      if (*next == resize) {
        checkSize();
        present();
        break;
      }
      inputs_.push_back(*next);
    }
  }
  queueKeys(cut ? inputs_.size() - kLongestSequence : inputs_.size());
  return true;
}

// Translates the collected inputs that start before `end` into queued key bytes and keeps
// the rest for the next delivery.
void TerminalConsole::queueKeys(std::size_t end) {
  const std::span<const TerminalInput> pending(inputs_);
  std::size_t position = 0;
  while (position < end) {
    if (!pasting_ && pending[position] == inputCharacter(kRepaintCharacter)) {
      checkSize();
      ++position;
      continue;
    }
    const KeyTranslation translation = translateTerminalKey(pending.subspan(position), pasting_);
    position += translation.consumed;
    const bool pasteMark = translation.key == extendedKey(key::PasteStart) ||
                           translation.key == extendedKey(key::PasteEnd);
    if (tooSmall_ && translation.key == plainKey(key::Escape)) endRequested_ = true;
    // Keys typed while the window is too small are dropped: their effect could not be seen.
    // The paste marks always count, so that no reader waits for the end of a paste.
    if (tooSmall_ && !pasteMark) continue;
    for (std::uint8_t i = 0; i < translation.key.count; ++i) {
      keys_.push_back(translation.key.bytes[i]);
    }
  }
  inputs_.erase(inputs_.begin(), inputs_.begin() + static_cast<std::ptrdiff_t>(position));
}

}  // namespace vorn
