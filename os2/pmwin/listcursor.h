// The list box's cursor line: where inserts and deletes leave it, how it is
// brought into view and where the cursor keys take it.
#pragma once

#include "listbox.h"

// A line was inserted at index at. A cursor put on a line stays on that
// line; until one is, it stays on the first line, so that a list filled
// afresh (a search) starts from its top whatever order its lines come in.
void cursor_after_insert(ListBox &box, LONG at);
// The line at index was deleted: the cursor moves to the line that took
// its place; an empty list has no cursor line.
void cursor_after_delete(ListBox &box, SHORT index);
// The list was emptied.
void forget_cursor(ListBox &box);
// The cursor goes to a line, and from now on stays on it.
void put_cursor(ListBox &box, SHORT line);
// Scrolls as little as shows the cursor line whole; true when the top moved.
bool scroll_to_cursor(const Window &window, ListBox &box);
// Where a cursor key (Up, Down, Page Up, Page Down, Home, End) takes the
// cursor of a list with lines.
SHORT cursor_target(const Window &window, const ListBox &box, USHORT vkey);
