// Invalid windows and painting. The core keeps no regions: any part made
// invalid makes the whole window invalid, and a driver repaints it whole.
#include "paint.h"

#include <unordered_map>
#include <vector>

#include "anchor.h"
#include "driver.h"

namespace {

// Presentation spaces handed out by WinBeginPaint until WinEndPaint, and by
// WinGetPS until WinReleasePS, with the window each draws in.
std::unordered_map<HPS, HWND> painting;
HPS next_hps = 1;
// The windows marked invalid, possibly with some since painted or
// destroyed: a poll looks at these rather than walking the whole tree, as
// a busy program polls its queue for every file and there are few of them.
std::vector<HWND> marked;

HPS fresh_ps()
{
    HPS hps = next_hps++;
    if (next_hps == NULLHANDLE) next_hps = 1;
    return hps;
}

void mark_tree(Window &window, bool invalid)
{
    if (invalid)
        mark_invalid(window);
    else
        mark_valid(window);
    for (HWND child : window.children)
        mark_tree(*find_window(child), invalid);
}

// Bottom-most sibling first and a parent before its children, so that what
// is drawn later lies on top.
HWND first_to_paint(const Window &window, HWND hwndFilter)
{
    if (!(window.style & WS_VISIBLE)) return NULLHANDLE;
    if (window.invalid && !window.paint_taken && window.parent != NULLHANDLE &&
        (hwndFilter == NULLHANDLE || is_descendant(window.hwnd, hwndFilter)))
        return window.hwnd;
    for (auto child = window.children.rbegin(); child != window.children.rend(); ++child)
        if (HWND hwnd = first_to_paint(*find_window(*child), hwndFilter)) return hwnd;
    return NULLHANDLE;
}

// Shown on the desktop: it and every window above it visible.
bool on_screen(const Window &window)
{
    for (const Window *w = &window; w != nullptr; w = find_window(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (w->hwnd == HWND_DESKTOP) return true;
    }
    return false;
}

} // namespace

void mark_invalid(Window &window)
{
    window.paint_taken = false;
    if (window.invalid) return;
    window.invalid = true;
    if (window.parent == NULLHANDLE) return;
    marked.push_back(window.hwnd);
    current_driver()->window_invalid(window.hwnd);
}

void mark_valid(Window &window)
{
    window.invalid = false;
    window.paint_taken = false;
    ++window.validations;
}

HWND next_window_to_paint(HWND hwndFilter)
{
    // Windows since painted or destroyed leave the marks in the same pass
    // that looks at the others: a poll comes for every file listed.
    // One window to paint needs no order among windows.
    HWND only = NULLHANDLE;
    size_t waiting = 0;
    size_t kept = 0;
    for (HWND hwnd : marked) {
        const Window *window = find_window(hwnd);
        if (window == nullptr || !window->invalid) continue;
        marked[kept++] = hwnd;
        if (window->paint_taken || !on_screen(*window)) continue;
        if (hwndFilter != NULLHANDLE && !is_descendant(hwnd, hwndFilter)) continue;
        only = hwnd;
        ++waiting;
    }
    marked.resize(kept);
    if (waiting <= 1) return only;
    const Window *desktop = find_window(HWND_DESKTOP);
    return desktop != nullptr ? first_to_paint(*desktop, hwndFilter) : NULLHANDLE;
}

void paint_by_driver(HWND hwnd)
{
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    if (hps == NULLHANDLE) return;
    current_driver()->paint(hwnd, hps);
    WinEndPaint(hps);
}

HWND window_of_ps(HPS hps)
{
    auto found = painting.find(hps);
    return found != painting.end() && find_window(found->second) != nullptr ? found->second : NULLHANDLE;
}

void forget_presentation_spaces(HWND hwnd)
{
    std::erase_if(painting, [hwnd](const auto &entry) { return entry.second == hwnd; });
}

BOOL WinInvalidateRect(HWND hwnd, const RECTL *, BOOL fIncludeChildren)
{
    Window *window = find_window(hwnd);
    if (window == nullptr) return FALSE;
    if (fIncludeChildren)
        mark_tree(*window, true);
    else
        mark_invalid(*window);
    return TRUE;
}

BOOL WinValidateRect(HWND hwnd, const RECTL *, BOOL fIncludeChildren)
{
    Window *window = find_window(hwnd);
    if (window == nullptr) return FALSE;
    if (fIncludeChildren)
        mark_tree(*window, false);
    else
        mark_valid(*window);
    return TRUE;
}

HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint)
{
    Window *window = find_window(hwnd);
    if (window == nullptr) return NULLHANDLE;
    mark_valid(*window);
    if (hps == NULLHANDLE) hps = fresh_ps();
    painting[hps] = hwnd;
    if (prclPaint != nullptr) *prclPaint = RECTL{0, 0, window->cx, window->cy};
    return hps;
}

BOOL WinEndPaint(HPS hps) { return painting.erase(hps) != 0 ? TRUE : FALSE; }

HPS WinGetPS(HWND hwnd)
{
    if (find_window(hwnd) == nullptr) return NULLHANDLE;
    HPS hps = fresh_ps();
    painting[hps] = hwnd;
    return hps;
}

BOOL WinReleasePS(HPS hps) { return painting.erase(hps) != 0 ? TRUE : FALSE; }
