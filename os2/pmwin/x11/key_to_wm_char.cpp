/*
 * Turns an X key event into the flags, character and virtual key of a WM_CHAR message. The keysym
 * is looked up in a table of named keys first, then in the range of function keys; only what is
 * left is judged by the text Xlib makes of it. The order matters, because keys such as Return and
 * Escape also produce text and would otherwise lose their virtual key.
 */
#include "key_to_wm_char.h"

#include <array>

#include "pmwin.h"

namespace {

struct VirtualKey {
    KeySym sym;
    USHORT vkey;
    USHORT chr; // the character the key also stands for, or 0
};

// The keypad's cursor keysyms share the virtual keys of the main ones. Keypad digits have no entry
// and pass as plain characters.
constexpr std::array virtual_keys = {
    VirtualKey{XK_Tab, VK_TAB, '\t'},
    VirtualKey{XK_ISO_Left_Tab, VK_BACKTAB, 0},
    VirtualKey{XK_Return, VK_NEWLINE, '\r'},
    VirtualKey{XK_KP_Enter, VK_ENTER, '\r'},
    VirtualKey{XK_Escape, VK_ESC, 0x1b},
    VirtualKey{XK_space, VK_SPACE, ' '},
    VirtualKey{XK_BackSpace, VK_BACKSPACE, '\b'},
    VirtualKey{XK_Delete, VK_DELETE, 0},
    VirtualKey{XK_KP_Delete, VK_DELETE, 0},
    VirtualKey{XK_Insert, VK_INSERT, 0},
    VirtualKey{XK_Home, VK_HOME, 0},
    VirtualKey{XK_KP_Home, VK_HOME, 0},
    VirtualKey{XK_End, VK_END, 0},
    VirtualKey{XK_KP_End, VK_END, 0},
    VirtualKey{XK_Left, VK_LEFT, 0},
    VirtualKey{XK_KP_Left, VK_LEFT, 0},
    VirtualKey{XK_Right, VK_RIGHT, 0},
    VirtualKey{XK_KP_Right, VK_RIGHT, 0},
    VirtualKey{XK_Up, VK_UP, 0},
    VirtualKey{XK_KP_Up, VK_UP, 0},
    VirtualKey{XK_Down, VK_DOWN, 0},
    VirtualKey{XK_KP_Down, VK_DOWN, 0},
    VirtualKey{XK_Page_Up, VK_PAGEUP, 0},
    VirtualKey{XK_KP_Page_Up, VK_PAGEUP, 0},
    VirtualKey{XK_Page_Down, VK_PAGEDOWN, 0},
    VirtualKey{XK_KP_Page_Down, VK_PAGEDOWN, 0},
};

} // namespace

// Serves mouse events as well as keys; Caps Lock and other modifiers are ignored.
USHORT shift_flags(unsigned state)
{
    USHORT flags = 0;
    if (state & ShiftMask) flags |= KC_SHIFT;
    if (state & ControlMask) flags |= KC_CTRL;
    if (state & Mod1Mask) flags |= KC_ALT;
    return flags;
}

std::optional<KeyStroke> key_of(XKeyEvent &event)
{
    char text[8] = {};
    KeySym sym = NoSymbol;
    // The text already has Shift and Control applied, and is not NUL-terminated: only the length
    // tells how much is valid.
    int length = XLookupString(&event, text, sizeof text, &sym, nullptr);
    USHORT flags = shift_flags(event.state);
    for (const VirtualKey &key : virtual_keys) {
        if (key.sym != sym) continue;
        // Shift-Tab is a key of its own.
        if (key.vkey == VK_BACKTAB)
            return KeyStroke{static_cast<USHORT>(flags | KC_VIRTUALKEY | KC_SHIFT), 0, VK_BACKTAB};
        // Some layouts keep the plain Tab keysym under Shift; both routes end in the same flags
        // and key.
        if (key.vkey == VK_TAB && (flags & KC_SHIFT))
            return KeyStroke{static_cast<USHORT>(flags | KC_VIRTUALKEY), 0, VK_BACKTAB};
        USHORT with_char = key.chr != 0 ? KC_CHAR : 0;
        return KeyStroke{static_cast<USHORT>(flags | KC_VIRTUALKEY | with_char), key.chr, key.vkey};
    }
    // The keysyms run consecutively, so XK_F3 gives VK_F1 + 2.
    if (sym >= XK_F1 && sym <= XK_F12)
        return KeyStroke{static_cast<USHORT>(flags | KC_VIRTUALKEY), 0, static_cast<USHORT>(VK_F1 + (sym - XK_F1))};
    // Plain characters: Latin-1 as the keyboard gives them.
    if (length == 1) {
        auto c = static_cast<unsigned char>(text[0]);
        // Control with a digit that yields no control code passes here too, with KC_CTRL kept in
        // the flags.
        if (c >= 0x20 && c != 0x7f) return KeyStroke{static_cast<USHORT>(flags | KC_CHAR), c, 0};
        // Control with a letter: the letter, as the platform reports it.
        if ((flags & KC_CTRL) && c >= 1 && c <= 26)
            return KeyStroke{static_cast<USHORT>(flags | KC_CHAR), static_cast<USHORT>('a' + c - 1), 0};
    }
    // Modifiers pressed alone end here, and the caller posts nothing.
    return std::nullopt;
}
