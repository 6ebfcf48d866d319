#include "xwindows.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "display.h"
#include "handles.h"
#include "hittest.h"
#include "remote.h"
#include "window.h"

namespace {

// What the X server was last told about one window.
struct Placed {
    XWindow parent = None;
    int x = 0, y = 0;
    unsigned cx = 1, cy = 1;
    bool mapped = false;
    std::vector<XWindow> stacking; // its children's X windows, topmost first
};

XWindow parking = None;
std::unordered_map<XWindow, Placed> placed;

void place(XWindow xid, XWindow parent, int x, int y, LONG cx, LONG cy, bool visible)
{
    Display *display = x_display();
    Placed &now = placed[xid];
    // X windows cannot be empty.
    auto width = static_cast<unsigned>(std::max<LONG>(cx, 1));
    auto height = static_cast<unsigned>(std::max<LONG>(cy, 1));
    if (now.parent != parent) {
        XReparentWindow(display, xid, parent, x, y);
        now.parent = parent;
        now.x = x;
        now.y = y;
        now.mapped = false;
    }
    if (now.x != x || now.y != y || now.cx != width || now.cy != height) {
        XMoveResizeWindow(display, xid, x, y, width, height);
        now.x = x;
        now.y = y;
        now.cx = width;
        now.cy = height;
    }
    if (now.mapped != visible) {
        if (visible)
            XMapWindow(display, xid);
        else
            XUnmapWindow(display, xid);
        now.mapped = visible;
    }
}

// Children first placed, then stacked as the core has them.
void sync_children(const Window &window, XWindow xid, LONG cy, std::vector<XWindow> &seen)
{
    std::vector<XWindow> stacking;
    for (HWND child_hwnd : window.children) {
        const Window *child = find_window(child_hwnd);
        XWindow child_xid = xid_of_handle(child_hwnd);
        if (child == nullptr || child_xid == None || placed.count(child_xid) == 0) continue;
        seen.push_back(child_xid);
        place(child_xid, xid, static_cast<int>(child->x), static_cast<int>(cy - child->y - child->cy), child->cx,
              child->cy, (child->style & WS_VISIBLE) != 0);
        stacking.push_back(child_xid);
        sync_children(*child, child_xid, child->cy, seen);
    }
    // A group box lies beneath the controls it frames, so the server finds
    // them, not it, under a point, as the core does.
    std::stable_partition(stacking.begin(), stacking.end(), [](XWindow child) {
        const Window *w = find_window(handle_of_xid(child));
        return w == nullptr || !lets_points_through(*w);
    });
    Placed &now = placed[xid];
    if (now.stacking != stacking) {
        if (stacking.size() > 1) XRestackWindows(x_display(), stacking.data(), static_cast<int>(stacking.size()));
        now.stacking = std::move(stacking);
    }
}

void forget_xwindow(XWindow xid)
{
    XDestroyWindow(x_display(), xid);
    placed.erase(xid);
}

// X windows whose parent is parent and that no longer stand for a window,
// with those inside them.
void sweep(XWindow parent, const std::vector<XWindow> &seen)
{
    std::vector<XWindow> gone;
    for (const auto &[xid, where] : placed)
        if (where.parent == parent && std::find(seen.begin(), seen.end(), xid) == seen.end()) gone.push_back(xid);
    for (XWindow xid : gone) {
        sweep(xid, {});
        forget_xwindow(xid);
    }
}

} // namespace

void xwindows_open()
{
    XSetWindowAttributes attributes{};
    parking = XCreateWindow(x_display(), x_host().root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
}

void xwindows_close()
{
    // Closing the display destroys them.
    placed.clear();
    parking = None;
}

HWND allocate_x_handle()
{
    XSetWindowAttributes attributes{};
    XWindow xid = XCreateWindow(x_display(), parking, 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
    remote_mark(xid, false);
    placed[xid].parent = parking;
    return handle_of_xid(xid);
}

void sync_xwindows(HWND hwnd, XWindow shell, LONG cx, LONG cy)
{
    const Window *window = find_window(hwnd);
    XWindow xid = xid_of_handle(hwnd);
    if (window == nullptr || placed.count(xid) == 0) return;
    place(xid, shell, 0, 0, cx, cy, true);
    std::vector<XWindow> seen;
    sync_children(*window, xid, cy, seen);
    // Windows of the tree that went: their X windows are found among those
    // placed under the tree's windows.
    std::vector<XWindow> inside{xid};
    inside.insert(inside.end(), seen.begin(), seen.end());
    for (XWindow parent : inside) {
        std::vector<XWindow> children = placed[parent].stacking;
        sweep(parent, children);
    }
    // Windows that went before their shell took them.
    std::vector<XWindow> parked_gone;
    for (const auto &[parked, where] : placed)
        if (where.parent == parking && find_window(handle_of_xid(parked)) == nullptr) parked_gone.push_back(parked);
    for (XWindow parked : parked_gone)
        forget_xwindow(parked);
}

void forget_xwindows(HWND hwnd)
{
    std::vector<XWindow> gone{xid_of_handle(hwnd)};
    for (size_t k = 0; k < gone.size(); ++k) {
        for (const auto &[xid, where] : placed)
            if (where.parent == gone[k]) gone.push_back(xid);
    }
    for (XWindow xid : gone)
        placed.erase(xid);
}
