// The profile: construction and combat values of every unit and structure, matched by
// name so that a profile saved from one release loads into another.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ini/text_file.h"
#include "model/game.h"

namespace vorn {

// One section of the profile: its name, the comment that names its columns, and the
// fields (of the Units list; Structures has the same fields at the same indices) whose
// values a line holds, in order.
struct ProfileKeySet {
  std::string_view sectionName;
  std::string_view headerText;
  std::array<int, 8> fields;
  int fieldCount;
};

inline constexpr ProfileKeySet constructKeySet{
    "Construct",
    "Name=Cost,BuildTime,HitPoints,Sight,BuildLevel,BuildPriority,TargetPriority,SortPriority",
    {24, 25, 21, 22, 26, 36, 37, 28},
    8};
inline constexpr ProfileKeySet combatKeySet{
    "Combat", "Name=Range,Damage,RateOfFire,Speed", {69, 70, 68, 61, 0, 0, 0, 0}, 4};

// "profile.ini" beside the game file.
std::string profilePath(std::string_view gameFilePath);

// The whole profile as F7 writes it, every line ended by CR LF.
std::string profileText(const Game& game);

// Replaces the file at path by profileText (see replaceTextFile for atName); throws IoError
// when it cannot be written, leaving the file that was there unchanged, and
// OutputOntoGameFile when path leads to the game file.
void writeProfile(const Game& game, const std::string& path, AtName atName);

}  // namespace vorn
