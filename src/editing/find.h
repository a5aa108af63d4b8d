// Find in the focused pane or the open popup list: "/" opens a find line, Enter moves the
// cursor to the next entry whose text holds what was typed, Ctrl-N finds the same text
// again. Only the cursor moves; nothing is written to the game file.
#pragma once

#include <string_view>

#include "ui/editor.h"

namespace vorn {

// The text the find line reads at most: a popup list entry shows 32 characters.
inline constexpr int kFindTextLength = 32;
// What the find line shows when no entry holds the text.
inline constexpr std::string_view kNotFound = "Not found";

// "/": reads a text on the find line and finds it. Escape cancels; Enter on an empty line
// finds the last text again.
void findInPane(EditorContext& ed);
// Ctrl-N: finds the last text again, or opens the find line when nothing was looked for yet.
void findNextInPane(EditorContext& ed);

// The index of the first entry after the focused pane's selected one, wrapping around to the
// first entry, whose shown text holds text (letters a..z in any case); the selected entry
// itself comes last. -1 when none does.
int findEntry(const EditorContext& ed, std::string_view text);

}  // namespace vorn
