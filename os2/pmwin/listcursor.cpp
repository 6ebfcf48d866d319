/*
 * Keeps the list box's cursor index in step with its lines and computes where keys and scrolling
 * take it. The functions change only the box's state, so repainting and notices are left to the
 * callers.
 */
#include "listcursor.h"

#include <algorithm>

namespace {

SHORT count_of(const ListBox &box) { return static_cast<SHORT>(box.lines.size()); }

} // namespace

void cursor_after_insert(ListBox &box, LONG at)
{
    if (box.cursor == LIT_NONE)
        box.cursor = 0;
    else if (box.cursor_put && box.cursor >= at)
        ++box.cursor;
}

void cursor_after_delete(ListBox &box, SHORT index)
{
    const SHORT count = count_of(box);
    if (count == 0)
        forget_cursor(box);
    else if (box.cursor > index || box.cursor >= count)
        --box.cursor;
}

void forget_cursor(ListBox &box)
{
    box.cursor = LIT_NONE;
    box.cursor_put = false;
}

void put_cursor(ListBox &box, SHORT line)
{
    box.cursor = line;
    box.cursor_put = true;
}

bool scroll_to_cursor(const Window &window, ListBox &box)
{
    if (box.cursor == LIT_NONE) return false;
    const SHORT rows = list_layout(window, box).rows;
    const SHORT was = box.top;
    // With 5 rows and top 0, cursor 7 gives top 3, which makes it the last whole row.
    if (box.cursor < box.top)
        box.top = box.cursor;
    else if (box.cursor - box.top >= rows)
        box.top = static_cast<SHORT>(box.cursor - rows + 1);
    return box.top != was;
}

SHORT cursor_target(const Window &window, const ListBox &box, USHORT vkey)
{
    // The list must not be empty, or the clamp below would get an upper bound of -1.
    const LONG last = count_of(box) - 1;
    const LONG page = list_layout(window, box).rows;
    LONG to = box.cursor;
    switch (vkey) {
    case VK_UP:
        to -= 1;
        break;
    case VK_DOWN:
        to += 1;
        break;
    case VK_PAGEUP:
        to -= page;
        break;
    case VK_PAGEDOWN:
        to += page;
        break;
    case VK_HOME:
        to = 0;
        break;
    default:
        to = last;
        break;
    }
    return static_cast<SHORT>(std::clamp<LONG>(to, 0, last));
}
