// The rules dump read back, line by line: which lines start a section or an item and which
// give a field's value, in the words the dump writes them (see rules_dump.h). What a line
// means for a game file is the caller's: the reader knows the format, not the release.
#pragma once

#include <optional>
#include <string_view>

#include "ini/line_reader.h"

namespace vorn {

// Lines end at CR LF, LF or CR (the dump writes CR LF; an editor may have changed that).
// A line keeps one character more than the longest a dump line may be, so that a longer
// one is seen to be too long.
inline constexpr std::size_t kMaxRulesLineLength = 65536;
inline constexpr LineRules kRulesLineRules{kMaxRulesLineLength + 1, false};

enum class RulesLineKind {
  Blank,       // nothing but blanks
  Comment,     // ";" first (the header, and any remark a modder adds)
  Section,     // "; LABEL": the label of a section after the current one
  Item,        // "[NAME]": an item of the current section
  Field,       // "LABEL = VALUE"
  Unreadable,  // none of these
  TooLong,     // longer than kMaxRulesLineLength
};

struct RulesLine {
  RulesLineKind kind = RulesLineKind::Blank;
  int section = 0;         // Section: the section it starts
  std::string_view name;   // Item: the name between the brackets; Field: the label, trimmed
  std::string_view value;  // Field: the text after the first "=", trimmed
};

// Where the reading stands: the sections come in catalogue order, each named once by its
// comment line, so a comment that names a section already passed is only a comment.
struct RulesReader {
  std::optional<int> section;  // empty before the first section line
};

// The meaning of one line (without its line end); the views point into line.
RulesLine readRulesLine(RulesReader& reader, std::string_view line);

}  // namespace vorn
