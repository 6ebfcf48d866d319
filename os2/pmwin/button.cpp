// WC_BUTTON: push buttons, check boxes and radio buttons. A push button
// queues its command for its owner; check boxes and radio buttons tell their
// owner at once that they were clicked. Only clicks notify: setting the
// check from the program is silent.
#include "button.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "classes.h"
#include "paint.h"

namespace {

enum class Type { Push, Check, Radio };

Button *state_of(HWND hwnd)
{
    Window *window = find_window(hwnd);
    if (window == nullptr || window->kind != WindowKind::Button) return nullptr;
    return static_cast<Button *>(window->control.get());
}

ULONG type_bits(const Window &window) { return window.style & BUTTON_TYPE_MASK; }

Type type_of(const Window &window)
{
    switch (type_bits(window)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return Type::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Type::Radio;
    default:
        return Type::Push;
    }
}

bool is_radio(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    return window != nullptr && window->kind == WindowKind::Button && type_of(*window) == Type::Radio;
}

void repaint(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

void set_check(HWND hwnd, Button &button, USHORT check)
{
    if (button.check == check) return;
    button.check = check;
    repaint(hwnd);
}

// The radio button's group: its siblings from the nearest WS_GROUP one at
// or before it up to, not including, the next WS_GROUP one.
std::vector<HWND> group_of(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    const Window *parent = window != nullptr ? find_window(window->parent) : nullptr;
    if (parent == nullptr) return {hwnd};
    std::vector<HWND> group;
    bool found = false;
    for (HWND sibling : parent->children) {
        const Window *w = find_window(sibling);
        if (w == nullptr) continue;
        if (w->style & WS_GROUP) {
            if (found) break;
            group.clear();
        }
        group.push_back(sibling);
        if (sibling == hwnd) found = true;
    }
    return group;
}

void uncheck_rest_of_group(HWND hwnd)
{
    for (HWND sibling : group_of(hwnd)) {
        if (sibling == hwnd || !is_radio(sibling)) continue;
        if (Button *other = state_of(sibling)) set_check(sibling, *other, 0);
    }
}

MRESULT query_check_index(HWND hwnd)
{
    LONG index = 0;
    for (HWND sibling : group_of(hwnd)) {
        if (!is_radio(sibling)) continue;
        const Button *other = state_of(sibling);
        if (other != nullptr && other->check != 0) return MRFROMLONG(static_cast<ULONG>(index));
        ++index;
    }
    return MRFROMLONG(static_cast<ULONG>(-1));
}

// What every kind of click does: mouse, Space, Enter on a push button and
// BM_CLICK.
void click(HWND hwnd, bool by_mouse)
{
    Window *window = find_window(hwnd);
    Button *button = state_of(hwnd);
    if (window == nullptr || button == nullptr) return;
    HWND owner = window->owner;
    USHORT id = window->id;
    switch (type_of(*window)) {
    case Type::Push:
        // Queued, so the command runs after the message that pressed it.
        if (owner != NULLHANDLE)
            WinPostMsg(owner, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, by_mouse ? TRUE : FALSE));
        return;
    case Type::Check:
        if (type_bits(*window) == BS_AUTOCHECKBOX) set_check(hwnd, *button, button->check != 0 ? 0 : 1);
        break;
    case Type::Radio:
        if (type_bits(*window) == BS_AUTORADIOBUTTON) {
            set_check(hwnd, *button, 1);
            uncheck_rest_of_group(hwnd);
        }
        break;
    }
    if (owner != NULLHANDLE) WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(id, BN_CLICKED), MPFROMHWND(hwnd));
}

MRESULT set_hilite(HWND hwnd, Button &button, bool hilite)
{
    bool before = button.hilite;
    if (before != hilite) {
        button.hilite = hilite;
        repaint(hwnd);
    }
    return MRFROMLONG(before ? TRUE : FALSE);
}

MRESULT set_default(HWND hwnd, Window &window, bool is_default)
{
    // Kept in the style, where the dialog manager and the drivers look.
    ULONG style = is_default ? window.style | BS_DEFAULT : window.style & ~BS_DEFAULT;
    if (style != window.style) {
        window.style = style;
        repaint(hwnd);
    }
    return MRFROMLONG(TRUE);
}

USHORT dialog_code(const Window &window)
{
    switch (type_of(window)) {
    case Type::Check:
        return DLGC_BUTTON | DLGC_CHECKBOX;
    case Type::Radio:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    default:
        return DLGC_BUTTON | DLGC_PUSHBUTTON | ((window.style & BS_DEFAULT) ? DLGC_DEFAULT : 0);
    }
}

bool inside(const Window &window, MPARAM mp1)
{
    auto x = static_cast<SHORT>(SHORT1FROMMP(mp1));
    auto y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    return x >= 0 && y >= 0 && x < window.cx && y < window.cy;
}

// The press hilites the button and keeps the mouse, so that the release
// comes here wherever it happens; only a release over the button clicks.
MRESULT button1_down(HWND hwnd, Window &window, Button &button)
{
    if (window.style & WS_TABSTOP) WinSetFocus(HWND_DESKTOP, hwnd);
    if (state_of(hwnd) != &button) return MRFROMLONG(TRUE);
    button.pressed = true;
    set_hilite(hwnd, button, true);
    WinSetCapture(HWND_DESKTOP, hwnd);
    return MRFROMLONG(TRUE);
}

MRESULT button1_up(HWND hwnd, Window &window, Button &button, MPARAM mp1)
{
    if (!button.pressed) return MRFROMLONG(TRUE);
    button.pressed = false;
    set_hilite(hwnd, button, false);
    if (WinQueryCapture(HWND_DESKTOP, FALSE) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    if (inside(window, mp1)) click(hwnd, true);
    return MRFROMLONG(TRUE);
}

// Space clicks every button, Enter a push button; other keys are the
// dialog's.
bool is_click_key(const Window &window, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    if (flags & (KC_KEYUP | KC_CTRL | KC_ALT)) return false;
    USHORT chr = SHORT1FROMMP(mp2);
    USHORT vkey = SHORT2FROMMP(mp2);
    bool space = ((flags & KC_VIRTUALKEY) && vkey == VK_SPACE) || ((flags & KC_CHAR) && chr == ' ');
    bool enter = (flags & KC_VIRTUALKEY) && (vkey == VK_NEWLINE || vkey == VK_ENTER);
    return space || (enter && type_of(window) == Type::Push);
}

MRESULT set_text(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    const Window *window = find_window(hwnd);
    std::string before = window->text;
    MRESULT reply = WinDefWindowProc(hwnd, msg, mp1, mp2);
    if ((window = find_window(hwnd)) != nullptr && window->text != before) repaint(hwnd);
    return reply;
}

MRESULT create(HWND hwnd)
{
    Window *window = find_window(hwnd);
    if (window->control != nullptr) return nullptr;
    try {
        window->control = std::make_unique<Button>();
    } catch (const std::bad_alloc &) {
        return MRFROMLONG(TRUE);
    }
    return nullptr;
}

} // namespace

const Button *button_of(HWND hwnd) { return state_of(hwnd); }

MRESULT button_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CREATE) return create(hwnd);
    Window *window = find_window(hwnd);
    Button *button = state_of(hwnd);
    if (window == nullptr || button == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case BM_CLICK:
        click(hwnd, false);
        return nullptr;
    case BM_SETCHECK: {
        if (type_of(*window) == Type::Push) return nullptr;
        USHORT before = button->check;
        set_check(hwnd, *button, SHORT1FROMMP(mp1) != 0 ? 1 : 0);
        return MRFROMSHORT(before);
    }
    case BM_QUERYCHECK:
        return MRFROMSHORT(button->check);
    case BM_QUERYCHECKINDEX:
        return type_of(*window) == Type::Radio ? query_check_index(hwnd) : MRFROMLONG(static_cast<ULONG>(-1));
    case BM_SETHILITE:
        return set_hilite(hwnd, *button, SHORT1FROMMP(mp1) != 0);
    case BM_QUERYHILITE:
        return MRFROMLONG(button->hilite ? TRUE : FALSE);
    case BM_SETDEFAULT:
        return type_of(*window) == Type::Push ? set_default(hwnd, *window, SHORT1FROMMP(mp1) != 0) : nullptr;
    case WM_QUERYDLGCODE:
        return MRFROMSHORT(dialog_code(*window));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
        // The second press of a double-click is one more click.
        return button1_down(hwnd, *window, *button);
    case WM_BUTTON1UP:
        return button1_up(hwnd, *window, *button, mp1);
    case WM_MOUSEMOVE:
        // While pressed it shows whether a release now would click.
        if (button->pressed) set_hilite(hwnd, *button, inside(*window, mp1));
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_CHAR:
        if (!is_click_key(*window, mp1, mp2)) return WinDefWindowProc(hwnd, msg, mp1, mp2);
        click(hwnd, false);
        return MRFROMLONG(TRUE);
    case WM_SETFOCUS:
        // The focus is drawn; that is all it changes.
        repaint(hwnd);
        return nullptr;
    case WM_SETWINDOWPARAMS:
        return set_text(hwnd, msg, mp1, mp2);
    case WM_PAINT:
        paint_by_driver(hwnd);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
