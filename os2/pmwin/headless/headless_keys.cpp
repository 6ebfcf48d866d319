/*
 * Translates a key name from the script into the flags, character and virtual key of a WM_CHAR.
 * key_named takes off one leading "Shift+" and passes the rest to plain_key, which tries the named
 * keys, then the function keys, then a single character. Names must match exactly, case included,
 * and an unknown one gives no value.
 */
#include "headless_keys.h"

#include <array>

namespace {

struct NamedKey {
    std::string_view name;
    KeyPress press;
};

constexpr USHORT VK = KC_VIRTUALKEY;
constexpr USHORT VK_CHAR = KC_VIRTUALKEY | KC_CHAR;

// Keys that also stand for a character carry it, as a keyboard sends them.
constexpr std::array special_keys = {
    NamedKey{"Tab", {VK_CHAR, '\t', VK_TAB}},
    NamedKey{"BackTab", {VK | KC_SHIFT, 0, VK_BACKTAB}},
    NamedKey{"Enter", {VK_CHAR, '\r', VK_NEWLINE}},
    NamedKey{"Escape", {VK_CHAR, 0x1b, VK_ESC}},
    NamedKey{"Space", {VK_CHAR, ' ', VK_SPACE}},
    NamedKey{"Backspace", {VK_CHAR, '\b', VK_BACKSPACE}},
    NamedKey{"Delete", {VK, 0, VK_DELETE}},
    NamedKey{"Home", {VK, 0, VK_HOME}},
    NamedKey{"End", {VK, 0, VK_END}},
    NamedKey{"Left", {VK, 0, VK_LEFT}},
    NamedKey{"Right", {VK, 0, VK_RIGHT}},
    NamedKey{"Up", {VK, 0, VK_UP}},
    NamedKey{"Down", {VK, 0, VK_DOWN}},
    NamedKey{"PageUp", {VK, 0, VK_PAGEUP}},
    NamedKey{"PageDown", {VK, 0, VK_PAGEDOWN}},
};

std::optional<KeyPress> function_key(std::string_view name)
{
    // At most two digits follow the F, so n cannot overflow. F12 gives n = 12 and VK_F1 + 11; F0,
    // F13 and a leading zero as in F05 are refused.
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
    int n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 12 || name[1] == '0') return std::nullopt;
    return KeyPress{VK, 0, static_cast<USHORT>(VK_F1 + n - 1)};
}

std::optional<KeyPress> plain_key(std::string_view name)
{
    for (const NamedKey &key : special_keys)
        if (key.name == name) return key.press;
    if (auto key = function_key(name)) return key;
    // Unsigned, so that bytes above 0x7f do not turn negative and fail the comparison. A blank has
    // to be written as Space.
    auto c = static_cast<unsigned char>(name.empty() ? 0 : name[0]);
    if (name.size() == 1 && c > ' ' && c != 0x7f) return KeyPress{KC_CHAR, c, 0};
    return std::nullopt;
}

} // namespace

std::optional<KeyPress> key_named(std::string_view name)
{
    constexpr std::string_view shift = "Shift+";
    if (!name.starts_with(shift)) return plain_key(name);
    std::optional<KeyPress> key = plain_key(name.substr(shift.size()));
    // Shift-Tab is a key of its own.
    if (key && key->vkey == VK_TAB) return plain_key("BackTab");
    // Only the flag changes, not the character: "Shift+a" still carries 'a'.
    if (key) key->flags |= KC_SHIFT;
    return key;
}
