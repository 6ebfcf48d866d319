/*
 * Turns a node's rectangle from its window's coordinates, which count upward from the bottom left,
 * into root window pixels counted downward, then subtracts the frame's corner unless the screen's
 * were asked for. The node must exist, as its window is read unchecked.
 */
#include "extents.h"

#include "accessible_tree.h"
#include "display.h"
#include "listbox.h"

namespace {

// A rectangle of a window's own coordinates on the screen.
Extents on_screen(HWND hwnd, RECTL rect)
{
    POINTL corner{rect.xLeft, rect.yBottom};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &corner, 1);
    const LONG cy = rect.yTop - rect.yBottom;
    return Extents{static_cast<int>(corner.x), root_top_of(corner.y, cy), static_cast<int>(rect.xRight - rect.xLeft),
                   static_cast<int>(cy)};
}

Extents screen_extents(const Node &node)
{
    switch (node.kind) {
    case NodeKind::Window: {
        const Window *window = find_window(node.hwnd);
        return on_screen(node.hwnd, RECTL{0, 0, window->cx, window->cy});
    }
    case NodeKind::ListItem: {
        const Window *window = find_window(node.hwnd);
        const ListBox *box = listbox_of(node.hwnd);
        const ListLayout layout = list_layout(*window, *box);
        const LONG line_cy = layout.metrics.line_cy;
        const LONG top = layout.lines.yTop - (static_cast<LONG>(node.number) - box->top) * line_cy;
        return on_screen(node.hwnd, RECTL{layout.lines.xLeft, top - line_cy, layout.lines.xRight, top});
    }
    default:
        // The program's root and the message box have no core window.
        return Extents{};
    }
}

} // namespace

Extents extents_of(const Node &node, Coords coords)
{
    Extents out = screen_extents(node);
    if (coords == Coords::Screen || (node.kind != NodeKind::Window && node.kind != NodeKind::ListItem)) return out;
    // A frame is its own origin here, so it comes out at 0,0.
    const Node frame{NodeKind::Window, frame_or_self(node.hwnd)};
    const Extents origin = screen_extents(frame);
    out.x -= origin.x;
    out.y -= origin.y;
    return out;
}
