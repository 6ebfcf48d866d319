// Finding windows: by handle, by id, by relation.
#include "anchor.h"
#include "driver.h"
#include "window.h"

BOOL WinIsWindow(HAB, HWND hwnd)
{
    // Only the handle is asked about, whatever anchor block is given.
    return find_window(hwnd) != nullptr;
}

HWND WinWindowFromID(HWND hwndParent, USHORT id)
{
    Window *parent = find_window(hwndParent);
    if (parent == nullptr) return NULLHANDLE;
    // A dialog's procedure asks for the same control again and again, as
    // a search does for every file it lists.
    Window::FoundById &found = parent->found_by_id;
    if (found.changes == sibling_changes() && found.id == id) return found.child;
    for (HWND child : parent->children) {
        if (find_window(child)->id == id) {
            found = {sibling_changes(), id, child};
            return child;
        }
    }
    return NULLHANDLE;
}

HWND WinQueryWindow(HWND hwnd, SHORT cmd, BOOL)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr) {
        // A handle the core does not know may name another process's window.
        const PmDriver *driver = current_driver();
        if (cmd != QW_PARENT || hwnd == NULLHANDLE || driver == nullptr || driver->remote_parent == nullptr)
            return NULLHANDLE;
        return driver->remote_parent(hwnd);
    }
    switch (cmd) {
    case QW_PARENT:
        return window->parent;
    case QW_OWNER:
        // An owner that has been destroyed is no owner.
        return find_window(window->owner) != nullptr ? window->owner : NULLHANDLE;
    default:
        return NULLHANDLE;
    }
}
