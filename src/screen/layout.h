// Colours, frame characters and the rectangles that place every pane.
#pragma once

#include <array>
#include <cstdint>

namespace vorn {

// The 16-colour text palette numbers in use.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kRed = 4;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightRed = 12;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

struct ColourPair {
  int foreground;
  int background;
};

// The cursor row of the focused pane: light red as a background shows as red.
inline constexpr ColourPair activeCursorColour{kYellow, kLightRed};
inline constexpr ColourPair activeTextColour{kWhite, kBlue};
inline constexpr ColourPair inactiveCursorColour{kWhite, kBlack};
inline constexpr ColourPair inactiveTextColour{kLightGrey, kBlue};

struct FrameCharSet {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight;
  std::uint8_t horizontal, vertical;
  std::uint8_t topTee, bottomTee;
  std::uint8_t moreAbove, moreBelow;
};

inline constexpr FrameCharSet singleFrame{0xDA, 0xBF, 0xC0, 0xD9, 0xC4,
                                          0xB3, 0xC2, 0xC1, 0x18, 0x19};
inline constexpr FrameCharSet doubleFrame{0xC9, 0xBB, 0xC8, 0xBC, 0xCD,
                                          0xBA, 0xCB, 0xCA, 0x18, 0x19};

inline const FrameCharSet& frameChars(bool isDouble) {
  return isDouble ? doubleFrame : singleFrame;
}

struct Rect {
  int left, top, right, bottom;
};
struct FrameRect {
  int x, y, width, height;

  // Where a popup's text starts, and how wide its interior is from there to the right frame.
  constexpr int textColumn() const { return x + 2; }
  constexpr int textWidth() const { return width - 3; }
};

// Where a pane stands: the rows it lists in, the width blanked for each row, its frame and
// the column of the frame's divider (-1 for none).
struct PaneLayout {
  Rect area;
  int width;
  FrameRect frame;
  int divider;
};

// The section, item, field and popup pane, in the order of their numbers 1..4.
inline constexpr std::array<PaneLayout, 4> kPaneLayouts{{
    {{3, 4, 25, 6}, 23, {1, 3, 27, 5}, -1},
    {{3, 9, 25, 23}, 23, {1, 8, 27, 17}, -1},
    {{30, 4, 54, 23}, 25, {28, 3, 53, 22}, 29},
    {{17, 12, 39, 17}, 33, {15, 5, 52, 15}, -1},
}};

// Pane number 1..4.
inline constexpr const PaneLayout& paneLayout(int pane) {
  return kPaneLayouts[pane - 1];
}

inline constexpr int paneRows(int pane) {
  return paneLayout(pane).area.bottom - paneLayout(pane).area.top + 1;
}

// The value column of the field pane: columns 59..79.
inline constexpr int valueColumn = paneLayout(3).area.left + paneLayout(3).divider;
inline constexpr int valueWidth = 21;

}  // namespace vorn
