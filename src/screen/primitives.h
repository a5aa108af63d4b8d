// The drawing primitives every screen is made of.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/layout.h"
#include "ui/editor.h"

namespace vorn {

// Every primitive draws through the console it is given; only setRowColours needs the whole editor
// context.
void setColours(Console& console, ColourPair pair);
void drawRun(Console& console, int x, int y, int count, std::uint8_t ch);
void drawColumn(Console& console, int x, int y, int count, std::uint8_t ch);
void fillBlank(Console& console, int x, int y, int width, int rows);
// openInfoPopup draws a popup's frame with divider −1 and both isDouble and fill set to true.
void drawFrame(Console& console, int x, int y, int width, int height, int divider, bool isDouble,
               bool fill);
void parkCursor(Console& console);
void writeAt(Console& console, int x, int y, std::string_view text);

// Takes the editor context because the colours depend on the pane and the row.
void setRowColours(EditorContext& ed, int pane, int row);
void setDefaultColours(Console& console);

}  // namespace vorn
