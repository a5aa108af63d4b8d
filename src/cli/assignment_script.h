// The scripts of --from: the assignments of --set (one PATH=VALUE a line) and the paths of
// --get (one PATH a line), read line by line so that a script of any length takes no more
// memory than one line.
//
// - A line ends at LF; a CR before it is dropped, so a script written on DOS reads the same.
// - A blank line, and a line whose first character after blanks (and other characters of
//   code 0 to 32, as names are trimmed) is "#" or ";", is a comment and skipped. No section
//   label starts with either, so no assignment is lost to this rule.
// - A line longer than kMaxScriptLineLength bytes is refused, not cut: the cut text could
//   be another good assignment. Only its number is kept.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vorn {

inline constexpr std::size_t kMaxScriptLineLength = 65536;

struct ScriptLine {
  int number = 0;         // counted from 1, comments included
  std::string_view text;  // without its line end; empty when tooLong
  bool tooLong = false;
};

using ScriptLineHandler = std::function<void(const ScriptLine&)>;

// Reads the script at path, or in for "-", and calls onLine for every line that is not a
// comment. Returns an empty text, or why the script could not be read to its end.
std::string readAssignmentScript(const std::string& path, std::istream& in,
                                 const ScriptLineHandler& onLine);

// How messages name the script: its path, or "(standard input)" for "-".
std::string scriptName(const std::string& path);

}  // namespace vorn
