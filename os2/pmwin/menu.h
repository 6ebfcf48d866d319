// The menu's state and layout, for the menu itself and for drivers painting
// it. A menu inside a frame lays its items side by side; a pull-down lives
// on the desktop, hidden until its item is chosen, and stacks them.
#pragma once

#include <string>
#include <vector>

#include "pmwin.h"
#include "window.h"

struct MenuEntry {
    MENUITEM item;    // style, attributes, id and pull-down; iPosition is its index
    std::string text; // with '~' before the mnemonic; empty unless MIS_TEXT
};

struct Menu : ControlState {
    std::vector<MenuEntry> items; // in display order
    SHORT pulled = MIT_NONE;      // the item whose pull-down shows
    SHORT cursor = MIT_NONE;      // in a pull-down: the item the keyboard is on
};

// nullptr for a window that is no menu.
const Menu *menu_of(HWND hwnd);
bool is_pulldown(const Window &menu);
// Where item index lies, in the menu's own coordinates.
RECTL menu_item_rect(const Window &menu, const Menu &state, size_t index);
// The item under a point of the menu's coordinates, or MIT_NONE.
SHORT menu_item_at(const Window &menu, const Menu &state, POINTL p);
// The text as shown: without the mnemonic marks.
std::string menu_shown_text(const std::string &text);
// Neither disabled nor a separator: the keyboard, the pointer and
// MM_SELECTITEM may choose it.
bool menu_item_choosable(const MenuEntry &entry);

// For the menu class itself: choosing an item issues its command (or shows
// its pull-down) and closes the pull-downs; button 1 chooses the item under
// the pointer, a pull-down's as the button comes up, a frame menu's as it
// goes down, and a press outside an open pull-down closes it.
Menu *menu_state(HWND hwnd);
bool menu_choose(HWND hwnd, SHORT index);
void menu_close_pulldowns(HWND hwnd);
MRESULT menu_press(HWND hwnd, USHORT msg, MPARAM mp1);

// The pull-down that shows, if one does; it takes every key and press.
HWND open_pulldown();
// The keyboard in a pull-down: the arrows move its cursor over the items,
// Enter or Space chooses the cursor's item, an item's mnemonic chooses it,
// Escape closes the pull-down. The pointer moving over an item takes the
// cursor with it.
void pulldown_opened(HWND pulldown);
MRESULT pulldown_char(HWND pulldown, MPARAM mp1, MPARAM mp2);
void pulldown_hover(HWND pulldown, MPARAM mp1);
// A pull-down is only for the frame the user works in: it closes when its
// frame is minimised or hidden, and when another window (or a message box)
// becomes the active one. NULLHANDLE for active closes every pull-down.
void pulldowns_leave(HWND frame);
void pulldowns_follow_active(HWND active);
