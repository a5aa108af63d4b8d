// Splitting an assignment into path, operator and value: where the path ends, when the
// character before "=" is an operator, and when a "*" there is a label's own.
#include "cli/assignment.h"

#include <gtest/gtest.h>

#include "builder/game_file_builder.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

using builder::GameImage;
using enum ChangeKind;

constexpr int kAll = -1;  // in the table: every item or field

GameImage namedUnits() {
  GameImage image = builder::makeSampleImage(3);
  image.setName(kUnits, 0, "Trike");
  image.setName(kUnits, 1, "Eq=");
  image.setName(kUnits, 2, "Plus+");
  image.setName(kStructures, 0, "Palace");
  return image;
}

struct SplitCase {
  const char* text;
  ChangeKind kind = Set;
  int section = 0;
  int item = 0;   // kAll for "*"
  int field = 0;  // kAll for "*"
  const char* value = "";
  const char* error = nullptr;  // part of the error, when the text is no assignment
};

TEST(Assignment, TheCharacterBeforeTheEqualsSignMayMakeItRelative) {
  const SplitCase cases[] = {
      {"Units/Trike/Cost=5", Set, kUnits, 0, 24, "5"},
      {"Units/Trike/Cost+=5", Add, kUnits, 0, 24, "5"},
      {"Units/Trike/Cost -= 5", Subtract, kUnits, 0, 24, "5"},
      {"Units/Trike/Cost*=1.1", Multiply, kUnits, 0, 24, "1.1"},
      {"Units/Trike/Cost/=2", Divide, kUnits, 0, 24, "2"},
      {"Units/Trike/Cost*=abc", Multiply, kUnits, 0, 24, "abc"},  // refused when checked
      {"Units/Trike/Cost=-5", Set, kUnits, 0, 24, "-5"},
      {"Units/Trike/Cost=+5", Set, kUnits, 0, 24, "+5"},
      {"Units/Trike/Cost==5", Set, kUnits, 0, 24, "=5"},
      {"Units/Trike/Cost* = 2", Set, kUnits, 0, 24, "2"},  // "*=" is written together
      // The example, and a label that ends with "*".
      {"Structures/*/Hit points*=2", Multiply, kStructures, kAll, 21, "2"},
      {"Units/Trike/Is factory*=Yes", Set, kUnits, 0, 5, "Yes"},
      {"Units/Trike/Is factory *= Yes", Set, kUnits, 0, 5, "Yes"},
      {"Units/Trike/Is factory**=2", Multiply, kUnits, 0, 5, "2"},
      {"Structures/Palace/CHOAM status*=3", Set, kStructures, 0, 34, "3"},
      {"Structures/Palace/CHOAM status**=2", Multiply, kStructures, 0, 34, "2"},
      {"Structures/Palace/#34*=2", Multiply, kStructures, 0, 34, "2"},
      {"Structures/*/CHOAM status+=1", Add, kStructures, kAll, 34, "1"},
      // Stars as item and field.
      {"Units/Trike/*=5", Set, kUnits, 0, kAll, "5"},
      {"Units/Trike/**=2", Multiply, kUnits, 0, kAll, "2"},
      {"Units/*/*-=1", Subtract, kUnits, kAll, kAll, "1"},
      // Names that hold "=" or an operator.
      {"Units/Eq=/Cost=5", Set, kUnits, 1, 24, "5"},
      {"Units/Eq=/Cost-=5", Subtract, kUnits, 1, 24, "5"},
      {"Units/Plus+/Cost+=1", Add, kUnits, 2, 24, "1"},
      // No assignment.
      {"Units/Trike/Cost", Set, 0, 0, 0, "", "no \"=\" (PATH=VALUE)"},
      {"Units/Trike/Price+=5", Set, 0, 0, 0, "", "no field \"Price\" in Units"},
      {"Units/Trike=1", Set, 0, 0, 0, "", "\"Units/Trike\" is not Section/Item/Field"},
      {"+=1", Set, 0, 0, 0, "", "\"\" is not Section/Item/Field"},
      {"=1", Set, 0, 0, 0, "", "\"\" is not Section/Item/Field"},
  };
  const testing::OpenGame open(namedUnits());
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.text);
    const AssignmentSplit split = splitAssignment(open.game, c.text);
    if (c.error != nullptr) {
      EXPECT_FALSE(split.assignment);
      EXPECT_NE(split.error.find(c.error), std::string::npos) << split.error;
      continue;
    }
    ASSERT_TRUE(split.assignment) << split.error;
    const Assignment& a = *split.assignment;
    EXPECT_EQ(a.kind, c.kind);
    EXPECT_EQ(a.pattern.section, c.section);
    EXPECT_EQ(a.pattern.item, c.item == kAll ? std::nullopt : std::optional<int>(c.item));
    EXPECT_EQ(a.pattern.field, c.field == kAll ? std::nullopt : std::optional<int>(c.field));
    EXPECT_EQ(a.value, c.value);
  }
}

}  // namespace
}  // namespace vorn
