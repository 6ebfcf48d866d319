// WC_MENU: items with texts, styles and attributes, pull-downs, and the
// messages that make, query and choose them.
#include "menu.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "classes.h"
#include "paint.h"

namespace {

// Negative answers reach the caller sign-extended, however it unpacks them.
MRESULT reply_number(LONG value) { return MRFROMLONG(static_cast<ULONG>(value)); }

// Both members are set together: a miss leaves menu NULLHANDLE and index MIT_NOTFOUND. The index
// stays right only until items are inserted into or deleted from that menu.
struct Found {
    HWND menu = NULLHANDLE;
    SHORT index = MIT_NOTFOUND;
};

// The item with that id in this menu, or with submenus in its pull-downs.
Found find_item(HWND hwnd, USHORT id, bool submenus)
{
    const Menu *menu = menu_state(hwnd);
    if (menu == nullptr) return Found{};
    // This menu's own items come before any pull-down, and the first match wins where ids are
    // duplicated.
    for (size_t k = 0; k < menu->items.size(); ++k)
        if (menu->items[k].item.id == id) return Found{hwnd, static_cast<SHORT>(k)};
    if (!submenus) return Found{};
    for (const MenuEntry &entry : menu->items) {
        if (entry.item.hwndSubMenu == NULLHANDLE) continue;
        // Depth first: one pull-down is searched with everything below it before the next item's
        // pull-down is tried.
        Found found = find_item(entry.item.hwndSubMenu, id, true);
        if (found.menu != NULLHANDLE) return found;
    }
    return Found{};
}

Found find_from(HWND hwnd, MPARAM mp1) { return find_item(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != FALSE); }

MenuEntry &entry_of(const Found &found) { return menu_state(found.menu)->items[found.index]; }

MRESULT insert_item(HWND hwnd, Menu &menu, const MENUITEM *item, PCSZ text)
{
    if (item == nullptr) return reply_number(MIT_ERROR);
    auto count = static_cast<SHORT>(menu.items.size());
    // A position past the end appends: with 3 items, iPosition 7 becomes 3. Negative values other
    // than MIT_END are refused below.
    SHORT at = item->iPosition == MIT_END || item->iPosition > count ? count : item->iPosition;
    if (at < 0) return reply_number(MIT_ERROR);
    try {
        // The entry keeps its own copy of the text, and only for MIS_TEXT items. The copied
        // iPosition is whatever the caller passed; query_item replaces it with the real index.
        MenuEntry entry{*item, (item->afStyle & MIS_TEXT) && text != nullptr ? text : ""};
        menu.items.insert(menu.items.begin() + at, std::move(entry));
    } catch (const std::bad_alloc &) {
        return reply_number(MIT_ERROR);
    }
    // The pull-down answers to this menu from now on.
    if (Window *submenu = find_window(item->hwndSubMenu)) submenu->owner = hwnd;
    // Keeps pulled on the same item: with item 2 pulled down, an insertion at 1 makes it 3.
    // MIT_NONE is negative, so it never shifts.
    if (menu.pulled >= at) ++menu.pulled;
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return reply_number(at);
}

MRESULT delete_item(const Found &found)
{
    if (found.menu == NULLHANDLE) return reply_number(MIT_ERROR);
    Menu &menu = *menu_state(found.menu);
    // Read before the erase, which takes the entry and its handle away.
    HWND submenu = menu.items[found.index].item.hwndSubMenu;
    // Closed while pulled still indexes the item being deleted.
    if (menu.pulled == found.index) menu_close_pulldowns(submenu);
    menu.items.erase(menu.items.begin() + found.index);
    // Items after the deleted one move down: with item 3 pulled down, deleting item 1 makes it 2.
    if (menu.pulled > found.index) --menu.pulled;
    if (find_window(submenu) != nullptr) WinDestroyWindow(submenu);
    WinInvalidateRect(found.menu, nullptr, FALSE);
    return reply_number(static_cast<LONG>(menu.items.size()));
}

MRESULT query_item(const Found &found, MENUITEM *out)
{
    if (found.menu == NULLHANDLE || out == nullptr) return MRFROMLONG(FALSE);
    *out = entry_of(found).item;
    // Stored positions are not renumbered when items come and go, so the index found is the one
    // reported.
    out->iPosition = found.index;
    return MRFROMLONG(TRUE);
}

// mp1 = id and the buffer's size; the reply is the count copied.
MRESULT query_text(HWND hwnd, MPARAM mp1, PCH buffer)
{
    // The high half of mp1 is the buffer size here, so it cannot serve as the submenu flag as in
    // find_from; pull-downs are always searched.
    Found found = find_item(hwnd, SHORT1FROMMP(mp1), true);
    SHORT size = static_cast<SHORT>(SHORT2FROMMP(mp1));
    if (found.menu == NULLHANDLE) {
        if (buffer != nullptr && size > 0) buffer[0] = '\0';
        return reply_number(0);
    }
    const std::string &text = entry_of(found).text;
    // Without a usable buffer the reply is the full length, terminator not counted, so a caller
    // can size one.
    if (buffer == nullptr || size <= 0) return reply_number(static_cast<LONG>(text.size()));
    // One byte is kept for the terminator: "~Open" into a buffer of 5 copies "~Ope" and replies 4.
    size_t count = std::min<size_t>(text.size(), size - 1);
    memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return reply_number(static_cast<LONG>(count));
}

MRESULT set_text(HWND hwnd, USHORT id, PCSZ text)
{
    Found found = find_item(hwnd, id, true);
    if (found.menu == NULLHANDLE) return MRFROMLONG(FALSE);
    try {
        // If memory runs out, the old text stays in place.
        entry_of(found).text = text != nullptr ? text : "";
    } catch (const std::bad_alloc &) {
        return MRFROMLONG(FALSE);
    }
    WinInvalidateRect(found.menu, nullptr, FALSE);
    return MRFROMLONG(TRUE);
}

// mp2 = the attributes to change and their new values.
MRESULT set_attr(const Found &found, MPARAM mp2)
{
    if (found.menu == NULLHANDLE) return MRFROMLONG(FALSE);
    USHORT mask = SHORT1FROMMP(mp2), value = SHORT2FROMMP(mp2);
    USHORT &attr = entry_of(found).item.afAttribute;
    // Bits outside the mask keep their state, even if set in value: attributes 5 with mask 4 and
    // value 0 become 1.
    attr = static_cast<USHORT>((attr & ~mask) | (value & mask));
    WinInvalidateRect(found.menu, nullptr, FALSE);
    return MRFROMLONG(TRUE);
}

// mp2's high half TRUE chooses the item as a click does; otherwise only a
// pull-down item shows its pull-down.
MRESULT select_item(const Found &found, MPARAM mp2)
{
    if (found.menu == NULLHANDLE) return MRFROMLONG(FALSE);
    const MenuEntry &entry = entry_of(found);
    if (!menu_item_choosable(entry)) return MRFROMLONG(FALSE);
    // An ordinary item is reported as selectable, but no command is issued.
    if (SHORT2FROMMP(mp2) == FALSE && entry.item.hwndSubMenu == NULLHANDLE) return MRFROMLONG(TRUE);
    return MRFROMLONG(menu_choose(found.menu, found.index) ? TRUE : FALSE);
}

MRESULT create(HWND hwnd)
{
    try {
        // The window owns its menu state from here on; menu_state finds nothing before this.
        find_window(hwnd)->control = std::make_unique<Menu>();
    } catch (const std::bad_alloc &) {
        // A TRUE reply to WM_CREATE makes the creation of the window fail.
        return MRFROMLONG(TRUE);
    }
    return nullptr;
}

// Pull-downs live on the desktop, so they go with their menu by hand.
void destroy_pulldowns(const Menu &menu)
{
    for (const MenuEntry &entry : menu.items)
        if (find_window(entry.item.hwndSubMenu) != nullptr) WinDestroyWindow(entry.item.hwndSubMenu);
}

} // namespace

// The kind check is what permits the cast. The result is also nullptr for a menu window whose
// state has not been created yet.
Menu *menu_state(HWND hwnd)
{
    Window *window = find_window(hwnd);
    if (window == nullptr || window->kind != WindowKind::Menu) return nullptr;
    return static_cast<Menu *>(window->control.get());
}

const Menu *menu_of(HWND hwnd) { return menu_state(hwnd); }

bool menu_item_choosable(const MenuEntry &entry)
{
    return !(entry.item.afAttribute & MIA_DISABLED) && !(entry.item.afStyle & MIS_SEPARATOR);
}

MRESULT menu_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CREATE) return create(hwnd);
    Menu *menu = menu_state(hwnd);
    if (menu == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case MM_INSERTITEM:
        return insert_item(hwnd, *menu, static_cast<const MENUITEM *>(PVOIDFROMMP(mp1)),
                           static_cast<PCSZ>(PVOIDFROMMP(mp2)));
    case MM_DELETEITEM:
        return delete_item(find_from(hwnd, mp1));
    case MM_QUERYITEM:
        return query_item(find_from(hwnd, mp1), static_cast<MENUITEM *>(PVOIDFROMMP(mp2)));
    case MM_QUERYITEMCOUNT:
        return reply_number(static_cast<LONG>(menu->items.size()));
    case MM_QUERYITEMTEXT:
        return query_text(hwnd, mp1, static_cast<PCH>(PVOIDFROMMP(mp2)));
    case MM_SETITEMTEXT:
        return set_text(hwnd, SHORT1FROMMP(mp1), static_cast<PCSZ>(PVOIDFROMMP(mp2)));
    case MM_ITEMPOSITIONFROMID:
        return reply_number(find_from(hwnd, mp1).index);
    case MM_ITEMIDFROMPOSITION: {
        auto at = static_cast<SHORT>(SHORT1FROMMP(mp1));
        if (at < 0 || static_cast<size_t>(at) >= menu->items.size()) return reply_number(MIT_ERROR);
        return reply_number(menu->items[at].item.id);
    }
    case MM_QUERYITEMATTR: {
        Found found = find_from(hwnd, mp1);
        if (found.menu == NULLHANDLE) return reply_number(0);
        return reply_number(entry_of(found).item.afAttribute & SHORT1FROMMP(mp2));
    }
    case MM_SETITEMATTR:
        return set_attr(find_from(hwnd, mp1), mp2);
    case MM_SELECTITEM:
        return select_item(find_from(hwnd, mp1), mp2);
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_MENU);
    case WM_PAINT:
        paint_by_driver(hwnd);
        return nullptr;
    case WM_BUTTON1DOWN:
    case WM_BUTTON2DOWN:
        return menu_press(hwnd, msg, mp1);
    case WM_BUTTON1UP:
        if (is_pulldown(*find_window(hwnd))) return menu_press(hwnd, msg, mp1);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_CHAR:
        if (is_pulldown(*find_window(hwnd))) return pulldown_char(hwnd, mp1, mp2);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_MOUSEMOVE:
        if (is_pulldown(*find_window(hwnd))) pulldown_hover(hwnd, mp1);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_DESTROY:
        destroy_pulldowns(*menu);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
