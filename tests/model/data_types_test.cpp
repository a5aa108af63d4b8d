// The data-type table: the compiler checks each row's place, widths and sections; the value
// tables that rows name are checked here.
#include "model/data_types.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(DataTypes, TheRowsThatNameValuesHaveTheirTableAndNoOtherRowHasOne) {
  for (const DataTypeInfo& row : kDataTypes) {
    const bool namesValues = row.display == Display::TableName || row.editor == Editor::ValueList;
    EXPECT_EQ(row.list.table != nullptr, namesValues) << "type " << row.type;
    if (row.list.table != nullptr) {
      EXPECT_FALSE(row.list.table->empty()) << "type " << row.type;
    }
  }
}

}  // namespace
}  // namespace vorn
