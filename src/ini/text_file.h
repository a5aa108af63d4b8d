// The INI files' own file access: replacing a text file as a whole, so that a failed write
// never leaves half a file where a complete one stood. Reading is line_reader.h's.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_identity.h"

namespace vorn {

// How replaceTextFile treats what stands at its path when that is not a regular file.
enum class AtName {
  // A path the user named: a symbolic link is followed and the file it designates is
  // replaced (or created, for a dangling link), the link itself stays; a device or a pipe
  // gets the text written into it.
  Follow,
  // A default name beside the game file, which a mod archive or an earlier slip may have
  // filled with anything: a symbolic link, a pipe or a device there is replaced by a regular
  // file, so nothing outside that name is ever written.
  ReplaceWhatIsThere,
};

// Replaces the file at path by contents. A regular file (or a new one) is written to a
// temporary file in the same directory, flushed to disk and renamed over the old one only
// when complete, so the old file stays as it was when anything fails; a file that was
// there keeps its permissions (and, where allowed, its owner). Signals that would end the
// program wait while the temporary file exists, so that it is never left behind. Every
// failure throws IoError naming path and the system's error text; a path that designates
// gameFile (the open game file, however the path leads to it) throws OutputOntoGameFile
// and nothing is written.
void replaceTextFile(const std::string& path, std::string_view contents, AtName atName,
                     FileIdentity gameFile);

// True when path names something other than a directory that can be looked at.
bool textFileExists(const std::string& path);

}  // namespace vorn
