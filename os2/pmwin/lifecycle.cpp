// Creating and destroying windows.
#include <algorithm>
#include <new>

#include "anchor.h"
#include "classes.h"
#include "driver.h"
#include "focus.h"
#include "paint.h"
#include "queue.h"
#include "window.h"

namespace {

// HWND_TOP (or no preference) puts the window first, HWND_BOTTOM last, a
// sibling's handle right behind that sibling.
bool place_among_siblings(Window &parent, HWND hwnd, HWND hwndInsertBehind)
{
    std::vector<HWND> &siblings = parent.children;
    siblings_changed();
    if (hwndInsertBehind == HWND_TOP || hwndInsertBehind == NULLHANDLE) {
        siblings.insert(siblings.begin(), hwnd);
    } else if (hwndInsertBehind == HWND_BOTTOM) {
        siblings.push_back(hwnd);
    } else {
        auto behind = std::find(siblings.begin(), siblings.end(), hwndInsertBehind);
        if (behind == siblings.end()) return false;
        siblings.insert(behind + 1, hwnd);
    }
    return true;
}

void destroy(HWND hwnd);

void destroy_children(const Window &window)
{
    for (HWND child : std::vector<HWND>(window.children)) {
        const Window *w = find_window(child);
        // One that is being destroyed further up the stack finishes there.
        if (w != nullptr && !w->destroying) destroy(child);
    }
}

// Children first, then the window itself gets WM_DESTROY and leaves the
// tree. Its memory stays while a procedure call on it is still running.
void destroy(HWND hwnd)
{
    std::shared_ptr<Window> window = hold_window(hwnd);
    window->destroying = true;
    destroy_children(*window);
    WinSendMsg(hwnd, WM_DESTROY, MPVOID(), MPVOID());
    if (is_top_level(*window)) current_driver()->window_destroyed(hwnd);
    if (Window *parent = find_window(window->parent)) std::erase(parent->children, hwnd);
    siblings_changed();
    queue_forget_window(hwnd);
    forget_presentation_spaces(hwnd);
    remove_window(hwnd);
}

} // namespace

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, SHORT x, SHORT y, SHORT cx, SHORT cy,
                     HWND hwndOwner, HWND hwndInsertBehind, USHORT id, PVOID pCtlData, PVOID)
{
    if (!queue_exists()) return NULLHANDLE;
    Window *parent = find_window(hwndParent);
    const WindowClass *cls = find_class(pszClass);
    if (parent == nullptr || parent->destroying || cls == nullptr) return NULLHANDLE;
    if (hwndOwner != NULLHANDLE && find_window(hwndOwner) == nullptr) return NULLHANDLE;

    HWND hwnd;
    try {
        auto window = std::make_shared<Window>();
        window->parent = hwndParent;
        window->owner = hwndOwner;
        window->proc = cls->proc;
        window->kind = cls->kind;
        window->style = flStyle;
        window->id = id;
        window->class_name = class_name_text(pszClass);
        window->x = x;
        window->y = y;
        window->cx = cx;
        window->cy = cy;
        window->text = pszName != nullptr ? pszName : "";
        window->words.assign(cls->cbWindowData, 0);
        hwnd = add_window(std::move(window));
        if (!place_among_siblings(*parent, hwnd, hwndInsertBehind)) {
            remove_window(hwnd);
            return NULLHANDLE;
        }
    } catch (const std::bad_alloc &) {
        return NULLHANDLE;
    }

    // A TRUE reply to WM_CREATE refuses the window.
    if (WinSendMsg(hwnd, WM_CREATE, MPFROMP(pCtlData), MPVOID()) != nullptr) {
        WinDestroyWindow(hwnd);
        return NULLHANDLE;
    }
    // WM_CREATE may have destroyed it, or its parent.
    Window *window = find_window(hwnd);
    if (window == nullptr) return NULLHANDLE;
    if (is_top_level(*window)) {
        current_driver()->window_created(hwnd);
        if (window->style & WS_VISIBLE) {
            current_driver()->window_shown(hwnd, true);
            activate_shown(hwnd);
        }
    }
    // Never painted yet.
    mark_invalid(*window);
    return hwnd;
}

BOOL WinDestroyWindow(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr || window->parent == NULLHANDLE || window->destroying) return FALSE;
    destroy(hwnd);
    return TRUE;
}

void destroy_all_windows()
{
    for (HWND root : {HWND_DESKTOP, HWND_OBJECT})
        destroy_children(*find_window(root));
}
