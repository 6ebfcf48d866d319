// Where a menu's items lie: side by side in a frame's menu, one line each in
// a pull-down, in the driver's character cells.
#include <algorithm>

#include "anchor.h"
#include "driver.h"
#include "menu.h"

namespace {

LONG item_width(const MenuEntry &entry, CharCell cell)
{
    if ((entry.item.afStyle & MIS_TEXT) && !entry.text.empty())
        return static_cast<LONG>(menu_shown_text(entry.text).size() + 2) * cell.cx;
    // A picture item, such as the system menu or the minimise button.
    return 2 * cell.cx;
}

} // namespace

bool is_pulldown(const Window &menu) { return menu.parent == HWND_DESKTOP; }

std::string menu_shown_text(const std::string &text)
{
    std::string shown = text;
    std::erase(shown, '~');
    return shown;
}

RECTL menu_item_rect(const Window &menu, const Menu &state, size_t index)
{
    CharCell cell = current_driver()->char_cell();
    if (is_pulldown(menu)) {
        auto k = static_cast<LONG>(index);
        return RECTL{0, menu.cy - (k + 1) * cell.cy, menu.cx, menu.cy - k * cell.cy};
    }
    LONG x = 0;
    for (size_t k = 0; k < index && k < state.items.size(); ++k)
        x += item_width(state.items[k], cell);
    LONG cx = index < state.items.size() ? item_width(state.items[index], cell) : 0;
    return RECTL{x, 0, x + cx, menu.cy};
}

SHORT menu_item_at(const Window &menu, const Menu &state, POINTL p)
{
    for (size_t k = 0; k < state.items.size(); ++k) {
        RECTL r = menu_item_rect(menu, state, k);
        if (p.x >= r.xLeft && p.x < r.xRight && p.y >= r.yBottom && p.y < r.yTop) return static_cast<SHORT>(k);
    }
    return MIT_NONE;
}
