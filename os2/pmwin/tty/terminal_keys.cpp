#include "terminal_keys.h"

#include "curses_host.h"

#include <array>
#include <utility>

namespace tty {

namespace {

constexpr USHORT VK = KC_VIRTUALKEY;
constexpr USHORT VK_CHAR = KC_VIRTUALKEY | KC_CHAR;
// A code of the driver's own, past every key curses names.
constexpr int KEY_ALT_SPACE = KEY_MAX + 1;

struct Mapping {
    int code;
    TtyKey key;
};

// Keys that also stand for a character carry it, as a keyboard sends them.
constexpr std::array mappings = {
    Mapping{'\t', {VK_CHAR, '\t', VK_TAB}},
    Mapping{KEY_BTAB, {VK | KC_SHIFT, 0, VK_BACKTAB}},
    Mapping{'\n', {VK_CHAR, '\r', VK_NEWLINE}},
    Mapping{'\r', {VK_CHAR, '\r', VK_NEWLINE}},
    Mapping{KEY_ENTER, {VK_CHAR, '\r', VK_ENTER}},
    Mapping{0x1b, {VK_CHAR, 0x1b, VK_ESC}},
    Mapping{' ', {VK_CHAR, ' ', VK_SPACE}},
    Mapping{KEY_ALT_SPACE, {VK_CHAR | KC_ALT, ' ', VK_SPACE}},
    // Terminals differ in what Backspace sends.
    Mapping{KEY_BACKSPACE, {VK_CHAR, '\b', VK_BACKSPACE}},
    Mapping{0x7f, {VK_CHAR, '\b', VK_BACKSPACE}},
    Mapping{'\b', {VK_CHAR, '\b', VK_BACKSPACE}},
    Mapping{KEY_DC, {VK, 0, VK_DELETE}},
    Mapping{KEY_IC, {VK, 0, VK_INSERT}},
    Mapping{KEY_HOME, {VK, 0, VK_HOME}},
    Mapping{KEY_END, {VK, 0, VK_END}},
    Mapping{KEY_LEFT, {VK, 0, VK_LEFT}},
    Mapping{KEY_RIGHT, {VK, 0, VK_RIGHT}},
    Mapping{KEY_UP, {VK, 0, VK_UP}},
    Mapping{KEY_DOWN, {VK, 0, VK_DOWN}},
    Mapping{KEY_PPAGE, {VK, 0, VK_PAGEUP}},
    Mapping{KEY_NPAGE, {VK, 0, VK_PAGEDOWN}},
    // Shift with a cursor key extends an entry field's selection.
    Mapping{KEY_SLEFT, {VK | KC_SHIFT, 0, VK_LEFT}},
    Mapping{KEY_SRIGHT, {VK | KC_SHIFT, 0, VK_RIGHT}},
    Mapping{KEY_SHOME, {VK | KC_SHIFT, 0, VK_HOME}},
    Mapping{KEY_SEND, {VK | KC_SHIFT, 0, VK_END}},
};

// Without them the Escape that begins such a sequence would reach the
// dialog alone, and Escape minimises it.
constexpr std::array<std::pair<const char *, int>, 8> other_terminals_keys = {{
    {"\033[1~", KEY_HOME},
    {"\033[4~", KEY_END},
    {"\033[7~", KEY_HOME},
    {"\033[8~", KEY_END},
    {"\033[H", KEY_HOME},
    {"\033[F", KEY_END},
    {"\033OH", KEY_HOME},
    {"\033OF", KEY_END},
}};

} // namespace

void learn_other_terminals_keys()
{
    for (const auto &[sequence, code] : other_terminals_keys)
        if (key_defined(sequence) == 0) define_key(sequence, code);
    // Terminals send a key with Alt as Escape before it; Alt with Space opens
    // the system menu, where Shift with Escape comes as a bare Escape.
    if (key_defined("\033 ") == 0) define_key("\033 ", KEY_ALT_SPACE);
}

std::optional<TtyKey> key_of(int code)
{
    for (const Mapping &m : mappings)
        if (m.code == code) return m.key;
    if (code >= KEY_F(1) && code <= KEY_F(12)) return TtyKey{VK, 0, static_cast<USHORT>(VK_F1 + (code - KEY_F(1)))};
    // The program's texts are bytes: each byte of a multi-byte character
    // comes as a character of its own, so typed names match the names on disk.
    if ((code > ' ' && code < 0x7f) || (code >= 0x80 && code <= 0xff))
        return TtyKey{KC_CHAR, static_cast<USHORT>(code), 0};
    return std::nullopt;
}

} // namespace tty
