/*
 * Acts out one line of a script on the active window, or on a control in it found by id. The first
 * word is looked up in a table of handlers, and the rest of the line goes to the one found, which
 * in most cases splits it at blanks and checks the number of arguments. Keys and mouse messages
 * are posted, the latter in desktop coordinates, while focus, size and menu choices are set by
 * direct calls. A check that fails throws a Failure, which run_command turns into its return
 * value, so handlers must do their checks before they post input or change a window.
 */
#include "commands.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <vector>

#include "../driver.h"
#include "dump.h"
#include "headless.h"
#include "headless_keys.h"
#include "layout.h"

namespace {

using Args = std::vector<std::string_view>;

// A failure is the reason as text; success is nothing to say.
struct Failure {
    std::string why;
};

// Each blank separates, so two in a row give an empty argument between them, which counts in
// expect_count. The results are views into the text passed in and must not outlive it.
Args split(std::string_view text)
{
    Args args;
    if (text.empty()) return args;
    for (size_t start = 0;;) {
        size_t blank = text.find(' ', start);
        args.push_back(text.substr(start, blank == std::string_view::npos ? blank : blank - start));
        if (blank == std::string_view::npos) return args;
        start = blank + 1;
    }
}

// Decimal, or hexadecimal after 0x (menu ids are often written so); at most
// what 16 bits hold.
LONG number(std::string_view text)
{
    int base = 10;
    std::string_view digits = text;
    // The sign is taken off before the prefix is looked for, so -0x10 is read as -16.
    bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        base = 16;
        digits.remove_prefix(2);
    }
    LONG value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The whole text must be used up: 12x is refused because reading stops at the x, and 65536
    // because it is over 0xFFFF.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > 0xFFFF)
        throw Failure{"bad number \"" + std::string(text) + "\""};
    return negative ? -value : value;
}

void expect_count(const Args &args, size_t count)
{
    if (args.size() != count)
        throw Failure{"expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") + ", got " +
                      std::to_string(args.size())};
}

HWND active_window()
{
    HWND active = WinQueryActiveWindow(HWND_DESKTOP, FALSE);
    if (active == NULLHANDLE) throw Failure{"no active window"};
    return active;
}

HWND control(std::string_view id)
{
    LONG value = number(id);
    // A negative id is turned away before the cast, which would make 65535 of -1 and might find
    // some other control.
    HWND found = value >= 0 ? WinWindowFromID(active_window(), static_cast<USHORT>(value)) : NULLHANDLE;
    if (found == NULLHANDLE) throw Failure{"no such control " + std::string(id)};
    return found;
}

USHORT dialog_code(HWND hwnd) { return SHORT1FROMMR(WinSendMsg(hwnd, WM_QUERYDLGCODE, MPVOID(), MPVOID())); }

SHORT list_answer(HWND list, USHORT msg, MPARAM mp1 = MPVOID())
{
    return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, msg, mp1, MPVOID())));
}

RECTL rect_of(HWND hwnd)
{
    RECTL rect{};
    WinQueryWindowRect(hwnd, &rect);
    return rect;
}

POINTL on_desktop(HWND hwnd, POINTL point)
{
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &point, 1);
    return point;
}

void mouse(const std::vector<USHORT> &messages, POINTL desktopPoint)
{
    for (USHORT msg : messages)
        pm_post_mouse(msg, desktopPoint, 0);
}

const std::vector<USHORT> CLICK = {WM_BUTTON1DOWN, WM_BUTTON1UP};
// The second press of a double click arrives as WM_BUTTON1DBLCLK in place of another
// WM_BUTTON1DOWN.
const std::vector<USHORT> DOUBLE_CLICK = {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK, WM_BUTTON1UP};

// `type ID TEXT`: TEXT is the rest of the line, blanks and all.
void type(std::string_view rest)
{
    size_t blank = rest.find(' ');
    HWND target = control(rest.substr(0, blank));
    // Only the one blank after the id is dropped; further ones are typed.
    std::string_view text = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    WinSetFocus(HWND_DESKTOP, target);
    for (char c : text)
        pm_post_key(KC_CHAR, static_cast<unsigned char>(c), 0);
}

void key(const Args &names)
{
    if (names.empty()) throw Failure{"no key named"};
    // All names are looked up before the first key is posted, so an unknown third name does not
    // leave two keys already pressed.
    std::vector<KeyPress> presses;
    for (std::string_view name : names) {
        std::optional<KeyPress> press = key_named(name);
        if (!press) throw Failure{"unknown key \"" + std::string(name) + "\""};
        presses.push_back(*press);
    }
    if (WinQueryFocus(HWND_DESKTOP, FALSE) == NULLHANDLE) throw Failure{"no window has the focus"};
    for (const KeyPress &press : presses)
        pm_post_key(press.flags, press.chr, press.vkey);
}

void click(const Args &args)
{
    expect_count(args, 1);
    HWND target = control(args[0]);
    RECTL rect = rect_of(target);
    mouse(CLICK, on_desktop(target, POINTL{(rect.xRight - rect.xLeft) / 2, (rect.yTop - rect.yBottom) / 2}));
}

// The middle of a list line, scrolled into view first when it is not shown.
void on_list_line(const Args &args, const std::vector<USHORT> &messages)
{
    expect_count(args, 2);
    HWND list = control(args[0]);
    if (!(dialog_code(list) & DLGC_LISTBOX)) throw Failure{"control " + std::string(args[0]) + " is no list box"};
    LONG index = number(args[1]);
    SHORT count = list_answer(list, LM_QUERYITEMCOUNT);
    if (index < 0 || index >= count)
        throw Failure{"index " + std::string(args[1]) + " out of range (" + std::to_string(count) + " lines)"};
    const LONG line_height = headless_driver.char_cell().cy;
    RECTL rect = rect_of(list);
    LONG height = rect.yTop - rect.yBottom;
    // Whole lines only: a list 70 high with lines of 16 shows 70 / 16 = 4. At least 1, so that a
    // very low list still counts its top line as shown.
    LONG shown = std::max<LONG>(height / line_height, 1);
    SHORT top = list_answer(list, LM_QUERYTOPINDEX);
    if (index < top || index >= top + shown) {
        WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(static_cast<USHORT>(index)), MPVOID());
        // Asked again, since the list may settle on another top line than the one requested, for
        // instance near its end.
        top = list_answer(list, LM_QUERYTOPINDEX);
    }
    POINTL middle{(rect.xRight - rect.xLeft) / 2, height - (index - top) * line_height - line_height / 2};
    mouse(messages, on_desktop(list, middle));
}

void at_point(const Args &args, USHORT msg)
{
    expect_count(args, 2);
    // Relative to the active window's bottom left corner; negative numbers reach points left of it
    // or below it.
    POINTL point{number(args[0]), number(args[1])};
    mouse({msg}, on_desktop(active_window(), point));
}

void resize(const Args &args)
{
    expect_count(args, 2);
    LONG cx = number(args[0]), cy = number(args[1]);
    // Sizes travel as SHORT, so anything above 0x7FFF would turn negative in the casts below.
    if (cx < 0 || cy < 0 || cx > 0x7FFF || cy > 0x7FFF) throw Failure{"no such size"};
    // With SWP_SIZE alone the position and the sibling are ignored. A frame with a sizing border
    // may end up larger than asked, as WinSetWindowPos holds it to its least size.
    WinSetWindowPos(active_window(), NULLHANDLE, 0, 0, static_cast<SHORT>(cx), static_cast<SHORT>(cy), SWP_SIZE);
}

void post_to_active(const Args &args, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    expect_count(args, 0);
    // Posted, not sent: the command returns before the window has acted on the message.
    WinPostMsg(active_window(), msg, mp1, mp2);
}

void system_command(const Args &args, USHORT command)
{
    post_to_active(args, WM_SYSCOMMAND, MPFROMSHORT(command), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

// As a user picks it: an item that exists but is disabled is simply not
// chosen, which the menu itself sees to.
void menu(const Args &args)
{
    expect_count(args, 1);
    HWND sysmenu = WinWindowFromID(active_window(), FID_SYSMENU);
    if (sysmenu == NULLHANDLE) throw Failure{"the active window has no system menu"};
    LONG id = number(args[0]);
    MENUITEM item{};
    // TRUE makes the search go into submenus, which is needed because the standard items are in
    // the pull-down and not in the menu itself.
    if (id < 0 || !WinSendMsg(sysmenu, MM_QUERYITEM, MPFROM2SHORT(static_cast<USHORT>(id), TRUE), MPFROMP(&item)))
        throw Failure{"no such menu item " + std::string(args[0])};
    WinSendMsg(sysmenu, MM_SELECTITEM, MPFROM2SHORT(static_cast<USHORT>(id), TRUE), MPFROM2SHORT(0, TRUE));
}

void nothing_more(const Args &args, const std::function<void()> &action)
{
    expect_count(args, 0);
    action();
}

struct Command {
    std::string_view name;
    std::function<void(std::string_view rest)> run;
};

const std::vector<Command> &commands()
{
    // Built on the first call and kept, so the reference stays good. The entry for type gets the
    // line unsplit, because its text may hold blanks.
    static const std::vector<Command> table = {
        {"type", type},
        {"key", [](std::string_view rest) { key(split(rest)); }},
        {"click", [](std::string_view rest) { click(split(rest)); }},
        {"select", [](std::string_view rest) { on_list_line(split(rest), CLICK); }},
        {"dblclick", [](std::string_view rest) { on_list_line(split(rest), DOUBLE_CLICK); }},
        {"move", [](std::string_view rest) { at_point(split(rest), WM_MOUSEMOVE); }},
        {"press2", [](std::string_view rest) { at_point(split(rest), WM_BUTTON2DOWN); }},
        {"release2", [](std::string_view rest) { at_point(split(rest), WM_BUTTON2UP); }},
        {"resize", [](std::string_view rest) { resize(split(rest)); }},
        {"minimize", [](std::string_view rest) { system_command(split(rest), SC_MINIMIZE); }},
        {"restore", [](std::string_view rest) { system_command(split(rest), SC_RESTORE); }},
        {"close", [](std::string_view rest) { post_to_active(split(rest), WM_CLOSE, MPVOID(), MPVOID()); }},
        {"menu", [](std::string_view rest) { menu(split(rest)); }},
        {"wait", [](std::string_view rest) { nothing_more(split(rest), [] {}); }},
        {"dump", [](std::string_view rest) { nothing_more(split(rest), dump_active_window); }},
        {"place", [](std::string_view rest) { nothing_more(split(rest), dump_place); }},
        {"sysmenu", [](std::string_view rest) { nothing_more(split(rest), dump_system_menu); }},
        {"layout", [](std::string_view rest) { nothing_more(split(rest), layout_active_window); }},
    };
    return table;
}

} // namespace

std::optional<std::string> run_command(std::string_view command)
{
    size_t blank = command.find(' ');
    // Without a blank the position is npos, and substr then takes the whole command as the name.
    std::string_view name = command.substr(0, blank);
    std::string_view rest = blank == std::string_view::npos ? std::string_view() : command.substr(blank + 1);
    const auto &table = commands();
    auto found = std::find_if(table.begin(), table.end(), [name](const Command &c) { return c.name == name; });
    if (found == table.end()) return "unknown command \"" + std::string(name) + "\"";
    try {
        found->run(rest);
    } catch (const Failure &failure) {
        return failure.why;
    }
    return std::nullopt;
}
