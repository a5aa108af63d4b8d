// The three standard descriptors at start-up.
#pragma once

namespace vorn {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, as the standard Unix
// tools do before they open anything else: otherwise the next file opened (the game file)
// would receive that number, and the messages meant for standard error, or the text meant
// for standard output, would be written into it. Returns false when /dev/null cannot be
// opened; the program must then end without opening any file.
bool openClosedStandardDescriptors();

}  // namespace vorn
