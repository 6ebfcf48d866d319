#include "pending.h"

#include <unordered_set>

#include "tty_canvas.h"
#include "tty_paint.h"
#include "window.h"

namespace tty {

namespace {

std::unordered_set<HWND> noted;

void draw_tree(const Window &window, bool parent_drawn)
{
    if (!(window.style & WS_VISIBLE)) return;
    const bool drawn = parent_drawn || noted.contains(window.hwnd);
    if (drawn) paint_window(window.hwnd);
    for (auto child = window.children.rbegin(); child != window.children.rend(); ++child)
        if (const Window *w = find_window(*child)) draw_tree(*w, drawn);
}

} // namespace

void note_painted(HWND hwnd)
{
    noted.insert(hwnd);
    screen_changed();
}

// Walking the tree, rather than the noted handles, skips the windows
// destroyed since and keeps the z-order.
void draw_pending()
{
    if (noted.empty()) return;
    if (const Window *desktop = find_window(HWND_DESKTOP))
        for (auto child = desktop->children.rbegin(); child != desktop->children.rend(); ++child)
            if (const Window *w = find_window(*child)) draw_tree(*w, false);
    noted.clear();
}

void forget_pending() { noted.clear(); }

} // namespace tty
