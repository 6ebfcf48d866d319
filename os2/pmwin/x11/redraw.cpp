/*
 * Grows the painted windows into whole subtrees to redraw; the set holds no drawing order, so the
 * caller walks the window tree for that.
 */
#include "redraw.h"

namespace {

void add_with_descendants(const Window &window, std::set<HWND> &wanted)
{
    wanted.insert(window.hwnd);
    for (HWND child : window.children)
        if (const Window *c = find_window(child)) add_with_descendants(*c, wanted);
}

bool overlap(const Window &a, const Window &b)
{
    // Strict comparisons, so windows that merely touch, such as x 0 with cx 10 beside x 10, do not
    // overlap.
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

} // namespace

std::set<HWND> windows_to_draw(const std::set<HWND> &painted)
{
    std::set<HWND> wanted;
    for (HWND hwnd : painted) {
        const Window *window = find_window(hwnd);
        if (window == nullptr) continue;
        add_with_descendants(*window, wanted);
        const Window *parent = find_window(window->parent);
        if (parent == nullptr) continue;
        for (HWND sibling : parent->children) {
            // Children run from topmost down, so the siblings after hwnd lie beneath it.
            if (sibling == hwnd) break;
            const Window *s = find_window(sibling);
            if (s != nullptr && overlap(*s, *window)) add_with_descendants(*s, wanted);
        }
    }
    return wanted;
}
