// Frame controls: the title bar, the system menu with its pull-down of
// standard items, and the minimise button.
#include <algorithm>

#include "anchor.h"
#include "driver.h"
#include "frame.h"
#include "sysmenustate.h"

namespace {

struct StandardItem {
    USHORT command;
    PCSZ text;
};

// MIT_END as the position puts each new item after those already in the menu, so the order of the
// insert calls is the order the user sees.
MENUITEM item_of(USHORT style, USHORT id, HWND submenu = NULLHANDLE)
{
    return MENUITEM{MIT_END, style, 0, id, submenu, 0};
}

bool insert(HWND menu, const MENUITEM &item, PCSZ text)
{
    // The message carries a pointer to this local copy, so the caller's const item stays as it was
    // whatever the receiver writes through it.
    MENUITEM copy = item;
    auto at = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&copy), MPFROMP(text))));
    return at != MIT_ERROR;
}

// The frame is both parent and owner. Each control starts with no size at 0, 0;
// place_frame_controls gives it its bounds once all are made.
HWND make_control(HWND frame, PCSZ cls, PCSZ text, USHORT id)
{
    return WinCreateWindow(frame, cls, text, WS_VISIBLE, 0, 0, 0, 0, frame, HWND_BOTTOM, id, nullptr, nullptr);
}

// The pull-down lives on the desktop, hidden until the menu shows it.
bool make_system_menu(HWND frame)
{
    HWND menu = make_control(frame, WC_MENU, "", FID_SYSMENU);
    if (menu == NULLHANDLE) return false;
    HWND pulldown =
        WinCreateWindow(HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, menu, HWND_BOTTOM, SC_SYSMENU, nullptr, nullptr);
    if (pulldown == NULLHANDLE) return false;
    // Every frame has them all; those that do not apply to it as it is are
    // disabled (sysmenu_follow_frame).
    const StandardItem items[] = {
        {SC_RESTORE, "~Restore"},   {SC_MOVE, "~Move"},         {SC_SIZE, "~Size"},
        {SC_MINIMIZE, "Mi~nimize"}, {SC_MAXIMIZE, "Ma~ximize"}, {SC_CLOSE, "~Close"},
    };
    for (const StandardItem &item : items)
        if (!insert(pulldown, item_of(MIS_TEXT | MIS_SYSCOMMAND, item.command), item.text)) return false;
    // Inserted after the pull-down has its items, and before sysmenu_follow_frame, which needs
    // them within reach of the frame's menu to disable any.
    if (!insert(menu, item_of(MIS_BITMAP | MIS_SUBMENU, SC_SYSMENU, pulldown), nullptr)) return false;
    sysmenu_follow_frame(frame);
    return true;
}

bool make_min_button(HWND frame)
{
    HWND menu = make_control(frame, WC_MENU, "", FID_MINMAX);
    return menu != NULLHANDLE && insert(menu, item_of(MIS_BITMAP | MIS_SYSCOMMAND, SC_MINIMIZE), nullptr);
}

void place(HWND frame, USHORT id, LONG x, LONG y, LONG cx, LONG cy)
{
    // A control the frame was made without is passed over, so the title bar can be placed without
    // asking first whether there is one.
    if (HWND control = WinWindowFromID(frame, id))
        WinSetWindowPos(control, HWND_TOP, static_cast<SHORT>(x), static_cast<SHORT>(y), static_cast<SHORT>(cx),
                        static_cast<SHORT>(cy), SWP_MOVE | SWP_SIZE);
}

} // namespace

// With a character cell of 8 by 16, a sizing or dialog border is 8 / 2 = 4 wide and 16 / 4 = 4
// high, a button 2 * 8 = 16 wide, and the title band 16 high if one of its flags is set.
FrameMetrics frame_metrics(ULONG style, ULONG createFlags)
{
    CharCell cell = current_driver()->char_cell();
    FrameMetrics m{0, 0, 0, 2 * cell.cx};
    // Tested first, so the wider border wins when FS_BORDER is set as well.
    if (style & (FS_SIZEBORDER | FS_DLGBORDER)) {
        m.border_cx = cell.cx / 2;
        m.border_cy = cell.cy / 4;
    } else if (style & FS_BORDER) {
        m.border_cx = m.border_cy = 1;
    }
    if (createFlags & (FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON)) m.title_cy = cell.cy;
    return m;
}

RECTL frame_client_rect(const Window &frame)
{
    const Frame *state = frame_of(frame.hwnd);
    FrameMetrics m = frame_metrics(frame.style, state != nullptr ? state->create_flags : 0);
    // The origin is the bottom left corner, so the title band comes off the top: with the 4 by 4
    // border and 16 high band, a 200 by 100 frame leaves 4, 4 to 196, 80.
    return RECTL{m.border_cx, m.border_cy, frame.cx - m.border_cx, frame.cy - m.border_cy - m.title_cy};
}

bool is_frame_control(const Window &window)
{
    // The id alone is not enough: a window of another kind may carry an id in this range.
    return window.id >= FID_SYSMENU && window.id <= FID_MINMAX &&
           (window.kind == WindowKind::TitleBar || window.kind == WindowKind::Menu);
}

bool make_frame_controls(HWND hwnd, ULONG createFlags)
{
    const Window *frame = find_window(hwnd);
    if (createFlags & FCF_TITLEBAR)
        if (make_control(hwnd, WC_TITLEBAR, frame->text.c_str(), FID_TITLEBAR) == NULLHANDLE) return false;
    if ((createFlags & FCF_SYSMENU) && !make_system_menu(hwnd)) return false;
    if ((createFlags & FCF_MINBUTTON) && !make_min_button(hwnd)) return false;
    // Waits until all the controls exist, since the title bar's width depends on which of the
    // others are there.
    place_frame_controls(hwnd);
    return true;
}

// The system menu at the left of the band, the minimise button at its
// right, the title bar between them.
void place_frame_controls(HWND hwnd)
{
    const Window *frame = find_window(hwnd);
    const Frame *state = frame_of(hwnd);
    if (frame == nullptr || state == nullptr) return;
    FrameMetrics m = frame_metrics(frame->style, state->create_flags);
    LONG y = frame->cy - m.border_cy - m.title_cy;
    LONG left = m.border_cx, right = frame->cx - m.border_cx;
    if (WinWindowFromID(hwnd, FID_SYSMENU) != NULLHANDLE) {
        place(hwnd, FID_SYSMENU, left, y, m.button_cx, m.title_cy);
        left += m.button_cx;
    }
    if (WinWindowFromID(hwnd, FID_MINMAX) != NULLHANDLE) {
        right -= m.button_cx;
        place(hwnd, FID_MINMAX, right, y, m.button_cx, m.title_cy);
    }
    // Gets what the buttons left over: in a 200 wide frame with border 4 and both 16 wide buttons,
    // from 20 to 180, so 160. In a very narrow frame right falls below left, and the width stops
    // at 0.
    place(hwnd, FID_TITLEBAR, left, y, std::max<LONG>(right - left, 0), m.title_cy);
}
