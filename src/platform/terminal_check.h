// Whether the terminal on standard output can show the editor at all, found out before
// anything is written to it: a terminal that cannot place the cursor (TERM=dumb) would show
// a garbled screen while the keys still act, and one smaller than 80 x 25 would hide part of
// every screen from the start.
#pragma once

#include <string>

namespace vorn {

// The reason why the editor cannot run on the terminal, as a sentence for standard error;
// empty when it can. A terminal type that the terminfo database does not know is left to
// the console, which names it when it fails to set the terminal up.
std::string terminalShortcoming();

}  // namespace vorn
