/*
 * Prints the geometry of the active frame: a header with its size and client rectangle, one line
 * for each control directly in it, and a closing "end". Controls give their own position and size
 * by window calls, while the frame and the row count of a list box come from the core's records.
 */
#include "layout.h"

#include <string>

#include "../frame.h"
#include "../listbox.h"
#include "control_kind.h"
#include "transcript.h"

namespace {

// Frame controls are the frame's own, not the dialog's.
constexpr USHORT FIRST_FRAME_CONTROL = 0x8000;

std::string place(LONG x, LONG y, LONG cx, LONG cy)
{
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(cx) + "x" + std::to_string(cy);
}

// The whole lines a list box shows, as a screen of its size would.
std::string shown_lines(HWND list)
{
    const Window *window = find_window(list);
    const ListBox *box = listbox_of(list);
    if (window == nullptr || box == nullptr) return {};
    return " lines " + std::to_string(list_layout(*window, *box).rows);
}

std::string control_line(HWND control)
{
    // Zeroed first, so a failed query prints zeros rather than stray values.
    SWP swp{};
    WinQueryWindowPos(control, &swp);
    const USHORT code = SHORT1FROMMR(WinSendMsg(control, WM_QUERYDLGCODE, MPVOID(), MPVOID()));
    std::string line = "  " + std::to_string(WinQueryWindowUShort(control, QWS_ID)) + " " +
                       control_kind(code, WinQueryWindowULong(control, QWL_STYLE)) + " " +
                       place(swp.x, swp.y, swp.cx, swp.cy);
    if (code & DLGC_LISTBOX) line += shown_lines(control);
    return line;
}

} // namespace

void layout_active_window()
{
    const SayTogether oneWrite;
    // A window without a record in the core ends in "layout none" too.
    const Window *frame = find_window(WinQueryActiveWindow(HWND_DESKTOP, FALSE));
    if (frame == nullptr) {
        say("layout none");
        return;
    }
    const RECTL client = frame_client_rect(*frame);
    // The rectangle's edges are turned into a corner and a size: x from 4 to 204 and y from 6 to
    // 106 print as "4,6 200x100".
    say("layout \"" + frame->text + "\" " + std::to_string(frame->cx) + "x" + std::to_string(frame->cy) + " client " +
        place(client.xLeft, client.yBottom, client.xRight - client.xLeft, client.yTop - client.yBottom));
    HENUM henum = WinBeginEnumWindows(frame->hwnd);
    while (HWND control = WinGetNextWindow(henum))
        if (WinQueryWindowUShort(control, QWS_ID) < FIRST_FRAME_CONTROL) say(control_line(control));
    WinEndEnumWindows(henum);
    say("end");
}
