// Points between windows' coordinates, and the window under a point.
#include "hittest.h"

#include "anchor.h"
#include "driver.h"
#include "window.h"

namespace {

// The window's origin in desktop coordinates; windows of the object tree
// count from the object window's origin.
POINTL origin_of(const Window &window)
{
    POINTL at{0, 0};
    for (const Window *w = &window; w != nullptr && w->parent != NULLHANDLE; w = find_window(w->parent)) {
        at.x += w->x;
        at.y += w->y;
    }
    return at;
}

bool contains(const Window &window, POINTL p)
{
    return p.x >= window.x && p.x < window.x + window.cx && p.y >= window.y && p.y < window.y + window.cy;
}

// The topmost visible child under p (in parent's coordinates), and with
// descend its innermost descendant there; the parent when none is.
HWND child_at(const Window &parent, POINTL p, bool descend)
{
    for (HWND hwnd : parent.children) {
        const Window *child = find_window(hwnd);
        if (!(child->style & WS_VISIBLE) || lets_points_through(*child) || !contains(*child, p)) continue;
        if (!descend) return hwnd;
        return child_at(*child, POINTL{p.x - child->x, p.y - child->y}, true);
    }
    return parent.hwnd;
}

const Window *top_level_of(HWND hwnd)
{
    for (const Window *w = find_window(hwnd); w != nullptr; w = find_window(w->parent))
        if (is_top_level(*w)) return w;
    return nullptr;
}

// The child of the desktop that holds another process's window.
HWND remote_top_level(const PmDriver &driver, HWND hwnd)
{
    if (driver.remote_parent == nullptr) return hwnd;
    for (;;) {
        HWND parent = driver.remote_parent(hwnd);
        if (parent == NULLHANDLE || parent == HWND_DESKTOP) return hwnd;
        hwnd = parent;
    }
}

// A driver that sees every process's windows tells which one is under a
// point of the desktop; in a window of this process the core finds the
// innermost one by its own rules, which the medium does not know (group
// boxes let the point through). NULLHANDLE when the driver cannot tell.
HWND window_at_from_driver(POINTL p, bool descend)
{
    const PmDriver *driver = current_driver();
    if (driver == nullptr || driver->window_at == nullptr) return NULLHANDLE;
    HWND hwnd = driver->window_at(p);
    if (hwnd == NULLHANDLE || hwnd == HWND_DESKTOP) return hwnd;
    if (find_window(hwnd) == nullptr) return descend ? hwnd : remote_top_level(*driver, hwnd);
    const Window *top = top_level_of(hwnd);
    if (top == nullptr) return NULLHANDLE;
    if (!descend) return top->hwnd;
    return child_at(*top, POINTL{p.x - top->x, p.y - top->y}, true);
}

} // namespace

bool lets_points_through(const Window &window)
{
    return window.kind == WindowKind::Static && (window.style & SS_GROUPBOX);
}

HWND own_window_at(POINTL desktopPoint)
{
    const Window *desktop = find_window(HWND_DESKTOP);
    return desktop != nullptr ? child_at(*desktop, desktopPoint, true) : NULLHANDLE;
}

BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, SHORT cwpt)
{
    const Window *from = find_window(hwndFrom);
    const Window *to = find_window(hwndTo);
    if (from == nullptr || to == nullptr || (prgptl == nullptr && cwpt > 0)) return FALSE;
    POINTL a = origin_of(*from), b = origin_of(*to);
    for (SHORT k = 0; k < cwpt; ++k) {
        prgptl[k].x += a.x - b.x;
        prgptl[k].y += a.y - b.y;
    }
    return TRUE;
}

HWND WinWindowFromPoint(HWND hwndParent, PPOINTL pptl, BOOL fChildren, BOOL)
{
    const Window *parent = find_window(hwndParent);
    if (parent == nullptr || pptl == nullptr || !(parent->style & WS_VISIBLE)) return NULLHANDLE;
    // The desktop has no edges of its own; every other window ends at its size.
    bool inside =
        parent->parent == NULLHANDLE || (pptl->x >= 0 && pptl->x < parent->cx && pptl->y >= 0 && pptl->y < parent->cy);
    if (!inside) return NULLHANDLE;
    if (hwndParent == HWND_DESKTOP)
        if (HWND found = window_at_from_driver(*pptl, fChildren != FALSE)) return found;
    return child_at(*parent, *pptl, fChildren != FALSE);
}
