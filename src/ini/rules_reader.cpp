/*
 * Classifies one rules dump line at a time by its first character after trimming: ';' gives a
 * comment or a section line, '[' an item, and any other line needs an '=' after at least one
 * character. The reader's only state is the last section found, and only a section line changes
 * it.
 */
#include "ini/rules_reader.h"

#include "base/text.h"
#include "model/catalogue.h"

namespace vorn {

namespace {

// Every byte up to 32 counts as blank, which covers space and the control characters; the unsigned
// cast keeps bytes from 128 up from counting.
bool isBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The section after the current one whose label the comment text is, if any.
std::optional<int> sectionNamed(const RulesReader& reader, std::string_view text) {
  // The search starts after the current section, so sections are only found in ascending order.
  const int first = reader.section ? *reader.section + 1 : kFirstSection;
  for (int s = first; s <= kLastSection; ++s) {
    if (sameTrimmedName(sectionDef(s).label, text)) return s;
  }
  return std::nullopt;
}

RulesLine lineOf(RulesLineKind kind) {
  return {kind, 0, {}, {}};
}

}  // namespace

RulesLine readRulesLine(RulesReader& reader, std::string_view line) {
  // The length is measured before trimming, so leading and trailing blanks count toward the limit.
  if (line.size() > kMaxRulesLineLength) return lineOf(RulesLineKind::TooLong);
  const std::string_view text = trimmed(line);
  if (text.empty()) return lineOf(RulesLineKind::Blank);
  if (text.front() == ';') {
    const std::optional<int> section = sectionNamed(reader, text.substr(1));
    if (!section) return lineOf(RulesLineKind::Comment);
    reader.section = section;
    return {RulesLineKind::Section, *section, {}, {}};
  }
  if (text.front() == '[' && text.back() == ']' && text.size() >= 2) {
    return {RulesLineKind::Item, 0, text.substr(1, text.size() - 2), {}};
  }
  const std::size_t equals = text.find('=');
  // An '=' in first place leaves an empty label, so "= 5" is unreadable, while "Cost =" is a field
  // with an empty value.
  if (equals == std::string_view::npos || equals == 0) return lineOf(RulesLineKind::Unreadable);
  return {RulesLineKind::Field, 0, trimmed(text.substr(0, equals)),
          trimmed(text.substr(equals + 1))};
}

}  // namespace vorn
