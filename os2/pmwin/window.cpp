/*
 * Maps handles to the shared Window objects of the process and answers questions about the tree by
 * following parent handles through that map. windows_open enters the two roots that other windows
 * hang from, add_window stamps a new window with its handle, and remove_window gives up only the
 * table's reference. Linking a window into its parent's children is left to the caller.
 */
#include "window.h"

#include <unordered_map>

#include "anchor.h"
#include "driver.h"

namespace {

std::unordered_map<HWND, std::shared_ptr<Window>> windows;

// Handles count up across the whole process, past the reserved small values,
// so a destroyed window's handle is not handed out again for a long time.
constexpr HWND FIRST_HANDLE = 0x00010000;
HWND next_handle = FIRST_HANDLE;

ULONG changes_among_siblings = 1;

HWND fresh_handle()
{
    // A medium that names its windows itself gives the handle.
    const PmDriver *driver = current_driver();
    if (driver != nullptr && driver->allocate_handle != nullptr) return driver->allocate_handle();
    for (;;) {
        HWND hwnd = next_handle++;
        if (next_handle == NULLHANDLE) next_handle = FIRST_HANDLE;
        // After the counter wraps, it meets handles of windows that are still alive, so taken ones
        // are passed over.
        if (hwnd >= FIRST_HANDLE && !windows.contains(hwnd)) return hwnd;
    }
}

void add_root(HWND hwnd, ULONG style)
{
    auto root = std::make_shared<Window>();
    root->hwnd = hwnd;
    root->proc = WinDefWindowProc;
    root->style = style;
    windows.emplace(hwnd, std::move(root));
}

} // namespace

Window *find_window(HWND hwnd)
{
    auto found = windows.find(hwnd);
    return found == windows.end() ? nullptr : found->second.get();
}

std::shared_ptr<Window> hold_window(HWND hwnd)
{
    auto found = windows.find(hwnd);
    // Sharing ownership lets the object outlive remove_window until the caller lets go.
    return found == windows.end() ? nullptr : found->second;
}

HWND add_window(std::shared_ptr<Window> window)
{
    HWND hwnd = fresh_handle();
    window->hwnd = hwnd;
    windows.emplace(hwnd, std::move(window));
    return hwnd;
}

ULONG sibling_changes() { return changes_among_siblings; }

void siblings_changed()
{
    // Skipping 0 on overflow keeps a new FoundById, whose count starts at 0, from passing for a
    // current answer.
    if (++changes_among_siblings == 0) changes_among_siblings = 1;
}

void remove_window(HWND hwnd) { windows.erase(hwnd); }

void windows_open()
{
    add_root(HWND_DESKTOP, WS_VISIBLE);
    add_root(HWND_OBJECT, 0);
}

void windows_close() { windows.clear(); }

bool is_top_level(const Window &window) { return window.parent == HWND_DESKTOP; }

bool is_descendant(HWND hwnd, HWND ancestor)
{
    for (const Window *w = find_window(hwnd); w != nullptr; w = find_window(w->parent))
        if (w->hwnd == ancestor) return true;
    return false;
}
