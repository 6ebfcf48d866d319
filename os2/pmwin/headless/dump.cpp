/*
 * Queries the active window, its controls and its system menu, and prints the answers as lines
 * through say. A window dump starts with a header, goes through the frame's children in
 * enumeration order and closes with "end". A list box is followed by its items and, if it has the
 * focus, its cursor. When there is nothing to describe, one line ending in "none" replaces the
 * whole block, and no "end" follows it. Most facts are asked for by window calls and messages; the
 * cursor line alone reads the core's own records.
 */
#include "dump.h"

#include <string>
#include <vector>

#include "../listbox.h"
#include "control_kind.h"
#include "pmwin.h"
#include "transcript.h"

namespace {

// Frame controls are the frame's own, not the dialog's.
constexpr USHORT FIRST_FRAME_CONTROL = 0x8000;

// The buffer has room for the terminator, and the final resize drops it again: a text of 5
// characters is read into 6 bytes and cut to the 5 reported as copied. A window without text, or a
// failed copy, gives an empty string.
std::string text_of(HWND hwnd)
{
    SHORT length = WinQueryWindowTextLength(hwnd);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SHORT copied = WinQueryWindowText(hwnd, static_cast<SHORT>(text.size()), text.data());
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

std::string quoted(const std::string &text) { return "\"" + text + "\""; }

std::string control_line(HWND control, USHORT code, HWND focus)
{
    ULONG style = WinQueryWindowULong(control, QWL_STYLE);
    std::string line = "  " + std::to_string(WinQueryWindowUShort(control, QWS_ID)) + " " + control_kind(code, style) +
                       " " + quoted(text_of(control));
    bool checkable = (code & (DLGC_CHECKBOX | DLGC_RADIOBUTTON)) != 0;
    // Only the answer 1 counts as checked, so a three-state box in its indeterminate state (2)
    // gets no mark.
    if (checkable && SHORT1FROMMR(WinSendMsg(control, BM_QUERYCHECK, MPVOID(), MPVOID())) == 1) line += " checked";
    // The low style bits mean different things in different window classes, so BS_DEFAULT is
    // looked at only once the control has said it is a push button.
    if ((code & DLGC_PUSHBUTTON) && (style & BS_DEFAULT)) line += " default";
    if (control == focus) line += " focus";
    if (!WinIsWindowEnabled(control)) line += " disabled";
    return line;
}

// Walks the selection by asking for the next selected line after the last one found. With 5 lines
// of which 1 and 3 are selected, the answers are 1, 3 and then a negative value, which ends the
// walk. The caller passes a count above zero, which the cast to size_t relies on.
std::vector<bool> selected_lines(HWND list, SHORT count)
{
    std::vector<bool> selected(static_cast<size_t>(count), false);
    // Each answer lies after the one asked from, so this ends.
    SHORT from = LIT_FIRST;
    for (;;) {
        auto next = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(from), MPVOID())));
        // An answer outside the list would index past the vector. One that does not advance, as
        // from a single-selection list that repeats its one line, would loop for ever.
        if (next < 0 || next >= count || (from != LIT_FIRST && next <= from)) break;
        selected[static_cast<size_t>(next)] = true;
        from = next;
    }
    return selected;
}

// Adds line index of list to to, through buffer, which keeps its room from
// one line to the next.
void append_item_text(HWND list, SHORT index, std::vector<char> &buffer, std::string &to)
{
    auto length =
        static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(index), MPVOID())));
    if (length <= 0) return;
    // One more for the terminator, so that nothing is cut.
    buffer.assign(static_cast<size_t>(length) + 1, '\0');
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, static_cast<USHORT>(buffer.size())), MPFROMP(buffer.data()));
    // Appends up to the first NUL. Because assign has just zeroed the buffer, a shorter or missing
    // copy cannot bring back text from the line before.
    to += buffer.data();
}

void dump_lines(HWND list)
{
    auto count = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID(), MPVOID())));
    if (count <= 0) return;
    std::vector<bool> selected = selected_lines(list, count);
    // One line and one buffer serve every list line, so that a full list
    // costs no allocations a line.
    std::string line;
    std::vector<char> buffer;
    for (SHORT k = 0; k < count; ++k) {
        line.assign("    ");
        line += std::to_string(k);
        line += " \"";
        append_item_text(list, k, buffer, line);
        line += '"';
        if (selected[static_cast<size_t>(k)]) line += " selected";
        say(line);
    }
}

// A list with the focus marks its cursor line, where a screen shows the
// mark: on a line in view, or nowhere while the line is scrolled away.
void dump_cursor(HWND list)
{
    const Window *window = find_window(list);
    const ListBox *box = listbox_of(list);
    if (window == nullptr || box == nullptr || box->cursor == LIT_NONE) return;
    const bool shown = box->cursor >= box->top && box->cursor - box->top < list_layout(*window, *box).rows;
    say("    cursor " + std::to_string(box->cursor) + (shown ? "" : " out of view"));
}

std::string state_of(HWND window)
{
    const ULONG style = WinQueryWindowULong(window, QWL_STYLE);
    // Minimized is tested first, so it wins if both style bits are set.
    if (style & WS_MINIMIZED) return "minimized";
    return (style & WS_MAXIMIZED) ? "maximized" : "normal";
}

// One line for each item: its id, its text or "separator", and whether it
// is disabled.
void dump_items(HWND menu)
{
    auto count = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, MPVOID(), MPVOID())));
    for (SHORT k = 0; k < count; ++k) {
        // The item messages below address an item by id, not by position, so each position is
        // turned into its id first. FALSE in MM_QUERYITEM keeps the search out of submenus.
        auto id = SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(k), MPVOID()));
        MENUITEM item{};
        // An item that cannot be queried is left out without a line, and the rest are still
        // listed.
        if (!WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&item))) continue;
        std::string line = "  " + std::to_string(id);
        if (item.afStyle & MIS_SEPARATOR) {
            line += " separator";
        } else {
            // The first request offers no buffer, and its answer is taken as the text's length.
            // The second one passes room for that length and a terminator, which the resize then
            // removes.
            auto length = SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, 0), MPVOID()));
            std::string text(static_cast<size_t>(length) + 1, '\0');
            WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, static_cast<USHORT>(text.size())),
                       MPFROMP(text.data()));
            text.resize(static_cast<size_t>(length));
            line += " " + quoted(text);
        }
        if (item.afAttribute & MIA_DISABLED) line += " disabled";
        say(line);
    }
}

// The system menu's one item holds the pull-down.
HWND system_pulldown(HWND window)
{
    // Each step that fails gives NULLHANDLE, as does an item without a submenu, so the caller
    // needs only one test.
    HWND sysmenu = window != NULLHANDLE ? WinWindowFromID(window, FID_SYSMENU) : NULLHANDLE;
    if (sysmenu == NULLHANDLE) return NULLHANDLE;
    auto id = SHORT1FROMMR(WinSendMsg(sysmenu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(0), MPVOID()));
    MENUITEM item{};
    if (!WinSendMsg(sysmenu, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&item))) return NULLHANDLE;
    return item.hwndSubMenu;
}

} // namespace

void dump_place()
{
    HWND window = WinQueryActiveWindow(HWND_DESKTOP, FALSE);
    SWP swp{};
    if (window == NULLHANDLE || !WinQueryWindowPos(window, &swp)) {
        say("place none");
        return;
    }
    // The position is the window's lower left corner, as y grows upwards: a 400 by 300 window at
    // 100, 50 prints "place 100 50 400x300".
    say("place " + std::to_string(swp.x) + " " + std::to_string(swp.y) + " " + std::to_string(swp.cx) + "x" +
        std::to_string(swp.cy));
}

void dump_system_menu()
{
    // Must stay alive for the whole function: its destructor flushes the lines together, on the
    // early return too.
    const SayTogether oneWrite;
    HWND window = WinQueryActiveWindow(HWND_DESKTOP, FALSE);
    HWND pulldown = system_pulldown(window);
    if (pulldown == NULLHANDLE) {
        say("sysmenu none");
        return;
    }
    say("sysmenu " + quoted(text_of(window)));
    dump_items(pulldown);
    say("end");
}

void dump_active_window()
{
    const SayTogether oneWrite;
    HWND window = WinQueryActiveWindow(HWND_DESKTOP, FALSE);
    if (window == NULLHANDLE) {
        say("window none");
        return;
    }
    RECTL rect{};
    WinQueryWindowRect(window, &rect);
    say("window " + quoted(text_of(window)) + " " + state_of(window) + " " + std::to_string(rect.xRight - rect.xLeft) +
        "x" + std::to_string(rect.yTop - rect.yBottom));
    HWND focus = WinQueryFocus(HWND_DESKTOP, FALSE);
    HENUM henum = WinBeginEnumWindows(window);
    // The loop ends only when no window is left, and skipped frame controls just continue, so the
    // enumeration handle is released below in each case.
    while (HWND control = WinGetNextWindow(henum)) {
        if (WinQueryWindowUShort(control, QWS_ID) >= FIRST_FRAME_CONTROL) continue;
        // Asked once for each control; the same code picks its kind, its marks and whether list
        // lines follow.
        USHORT code = SHORT1FROMMR(WinSendMsg(control, WM_QUERYDLGCODE, MPVOID(), MPVOID()));
        say(control_line(control, code, focus));
        if (code & DLGC_LISTBOX) dump_lines(control);
        if ((code & DLGC_LISTBOX) && control == focus) dump_cursor(control);
    }
    WinEndEnumWindows(henum);
    say("end");
}
