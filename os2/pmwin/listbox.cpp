// WC_LISTBOX: lines of text with a selection, a top line and a cursor line.
// Changes of the selection notify the owner at once, inside the message that
// made them; every change it shows asks for a repaint. Line k is drawn
// (k - top) lines below the top edge; a line is as high as the driver's list
// metrics say, else a character cell. Drivers with list metrics also show
// scroll bars, which the box works itself.
#include "listbox.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "anchor.h"
#include "classes.h"
#include "driver.h"
#include "listcursor.h"
#include "paint.h"

namespace {

// Negative answers reach the caller sign-extended, however it unpacks them.
MRESULT reply_number(LONG value) { return MRFROMLONG(static_cast<ULONG>(value)); }

MRESULT reply_bool(bool value) { return MRFROMLONG(value ? TRUE : FALSE); }

SHORT count_of(const ListBox &box) { return static_cast<SHORT>(box.lines.size()); }

bool holds(const ListBox &box, SHORT index) { return index >= 0 && index < count_of(box); }

std::string_view text_of(MPARAM mp)
{
    auto text = static_cast<PCSZ>(PVOIDFROMMP(mp));
    return text != nullptr ? std::string_view(text) : std::string_view();
}

ListBox *state_of(HWND hwnd)
{
    Window *window = find_window(hwnd);
    if (window == nullptr || window->kind != WindowKind::ListBox) return nullptr;
    return static_cast<ListBox *>(window->control.get());
}

void repaint(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

void notify(HWND hwnd, USHORT code)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr) return;
    WinSendMsg(window->owner, WM_CONTROL, MPFROM2SHORT(window->id, code), MPFROMHWND(hwnd));
}

void notify_select(HWND hwnd) { notify(hwnd, LN_SELECT); }

// Where a line goes: LIT_END, a sorted position, or an index. A sorted line
// goes after the lines equal to it: a binary search over the bytes of the
// texts, which the heads order unless they are equal.
LONG insert_position(const ListBox &box, SHORT where, std::string_view text)
{
    const LineHead head = head_of(text);
    auto order = [&head, text](const LineHead &other, const ListBoxLine &line) {
        if (head != other) return head < other ? -1 : 1;
        return text.compare(line.text);
    };
    switch (where) {
    case LIT_END:
        return count_of(box);
    case LIT_SORTASCENDING:
        return static_cast<LONG>(box.lines.bisect(
            [&order](const LineHead &other, const ListBoxLine &line) { return order(other, line) < 0; }));
    case LIT_SORTDESCENDING:
        return static_cast<LONG>(box.lines.bisect(
            [&order](const LineHead &other, const ListBoxLine &line) { return order(other, line) > 0; }));
    default:
        if (where < 0) return LIT_ERROR;
        return std::min<LONG>(where, count_of(box));
    }
}

MRESULT insert_item(HWND hwnd, ListBox &box, SHORT where, std::string_view text)
{
    if (count_of(box) >= LIT_MAXITEMS) return reply_number(LIT_MEMERROR);
    LONG at = LIT_ERROR;
    try {
        at = insert_position(box, where, text);
        if (at < 0) return reply_number(at);
        box.lines.insert(static_cast<size_t>(at), ListBoxLine{std::string(text)});
    } catch (const std::bad_alloc &) {
        return reply_number(LIT_MEMERROR);
    }
    cursor_after_insert(box, at);
    // The top stays on the line it was on.
    if (at < box.top) ++box.top;
    repaint(hwnd);
    return reply_number(at);
}

MRESULT delete_item(HWND hwnd, ListBox &box, SHORT index)
{
    if (!holds(box, index)) return reply_number(LIT_ERROR);
    bool was_selected = box.lines[index].selected;
    box.lines.erase(static_cast<size_t>(index));
    SHORT count = count_of(box);
    cursor_after_delete(box, index);
    if (box.top > index || box.top >= std::max<SHORT>(count, 1)) --box.top;
    repaint(hwnd);
    if (was_selected) notify_select(hwnd);
    return reply_number(count);
}

MRESULT delete_all(HWND hwnd, ListBox &box)
{
    bool had_selection = false;
    for (size_t k = 0; k < box.lines.size(); ++k)
        had_selection |= box.lines[k].selected;
    box.lines.clear();
    box.top = 0;
    box.scroll = 0;
    forget_cursor(box);
    repaint(hwnd);
    if (had_selection) notify_select(hwnd);
    return reply_bool(true);
}

bool deselect_all_but(ListBox &box, LONG keep)
{
    bool changed = false;
    for (LONG k = 0; k < count_of(box); ++k) {
        if (k == keep || !box.lines[k].selected) continue;
        box.lines[k].selected = false;
        changed = true;
    }
    return changed;
}

// A single-selection box keeps at most one line selected; LIT_NONE with
// FALSE deselects every line.
MRESULT select_item(HWND hwnd, ListBox &box, SHORT index, bool select)
{
    bool changed = false;
    bool moved = false;
    if (index == LIT_NONE) {
        if (select) return reply_bool(false);
        changed = deselect_all_but(box, LIT_NONE);
    } else if (!holds(box, index)) {
        return reply_bool(false);
    } else if (select) {
        if (!(box.style & LS_MULTIPLESEL)) changed = deselect_all_but(box, index);
        changed |= !box.lines[index].selected;
        box.lines[index].selected = true;
        moved = box.cursor != index;
        put_cursor(box, index);
    } else {
        changed = box.lines[index].selected;
        box.lines[index].selected = false;
    }
    if (changed || moved) repaint(hwnd);
    if (changed) notify_select(hwnd);
    return reply_bool(true);
}

// LIT_CURSOR asks for the cursor line, selected or not.
MRESULT query_selection(const ListBox &box, SHORT after)
{
    if (after == LIT_CURSOR) return reply_number(box.cursor);
    if (after != LIT_FIRST && !holds(box, after)) return reply_number(LIT_NONE);
    for (LONG k = after + 1; k < count_of(box); ++k)
        if (box.lines[k].selected) return reply_number(k);
    return reply_number(LIT_NONE);
}

// Copies at most size - 1 characters and a NUL; a line that is not there
// copies nothing at all.
MRESULT query_item_text(const ListBox &box, SHORT index, USHORT size, PCH buffer)
{
    if (!holds(box, index) || buffer == nullptr || size == 0) return reply_number(0);
    const std::string &text = box.lines[index].text;
    size_t count = std::min<size_t>(text.size(), size - 1u);
    memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return reply_number(static_cast<LONG>(count));
}

MRESULT set_item_text(HWND hwnd, ListBox &box, SHORT index, std::string_view text)
{
    if (!holds(box, index)) return reply_bool(false);
    try {
        box.lines.set_text(static_cast<size_t>(index), std::string(text));
    } catch (const std::bad_alloc &) {
        return reply_bool(false);
    }
    repaint(hwnd);
    return reply_bool(true);
}

// Scrolling, the mouse and the keys. ------------------------------------------

POINTL point_of(MPARAM mp1)
{
    return POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
}

bool inside(const RECTL &r, POINTL p) { return p.x >= r.xLeft && p.x < r.xRight && p.y >= r.yBottom && p.y < r.yTop; }

// The line under a point of the window, or LIT_NONE where no line is shown.
SHORT line_at(const Window &window, const ListBox &box, MPARAM mp1)
{
    const ListLayout layout = list_layout(window, box);
    const POINTL p = point_of(mp1);
    if (!inside(layout.lines, p)) return LIT_NONE;
    LONG line = box.top + (layout.lines.yTop - 1 - p.y) / layout.metrics.line_cy;
    return line < count_of(box) ? static_cast<SHORT>(line) : LIT_NONE;
}

bool has_scroll_bars() { return current_driver()->list_metrics != nullptr; }

void set_top(HWND hwnd, ListBox &box, LONG top, const ListLayout &layout)
{
    auto to = static_cast<SHORT>(std::clamp<LONG>(top, 0, layout.last_top));
    if (to == box.top) return;
    box.top = to;
    repaint(hwnd);
}

void set_scroll(HWND hwnd, ListBox &box, LONG scroll, const ListLayout &layout)
{
    LONG to = std::clamp<LONG>(scroll, 0, layout.last_scroll);
    if (to == box.scroll) return;
    box.scroll = to;
    repaint(hwnd);
}

// A list box with scroll bars never shows space after its last line; one
// without them keeps any line it is given at the top.
MRESULT set_top_index(HWND hwnd, const Window &window, ListBox &box, SHORT index)
{
    if (!holds(box, index)) return reply_bool(false);
    if (has_scroll_bars()) {
        set_top(hwnd, box, index, list_layout(window, box));
    } else if (box.top != index) {
        box.top = index;
        repaint(hwnd);
    }
    return reply_bool(true);
}

// The position a thumb shows: 0 at the track's start, last at its end.
LONG bar_position(const ListScrollBar &bar, LONG thumb_begin, LONG last)
{
    LONG room = bar.length - 2 * bar.arrow - (bar.thumb_end - bar.thumb_begin);
    if (room <= 0) return 0;
    LONG along = std::clamp<LONG>(thumb_begin - bar.arrow, 0, room);
    return (along * last + room / 2) / room;
}

// How far along its strip a point of the window lies.
LONG along_bar(const ListScrollBar &bar, ListDrag which, POINTL p)
{
    return which == ListDrag::Vertical ? bar.rect.yTop - 1 - p.y : p.x - bar.rect.xLeft;
}

// A press on a scroll bar: an arrow moves a line (a step), the track a page
// towards the press, the thumb is taken hold of.
void press_bar(HWND hwnd, ListBox &box, const ListLayout &layout, ListDrag which, POINTL p)
{
    const bool vertical = which == ListDrag::Vertical;
    const ListScrollBar &bar = vertical ? layout.vertical : layout.horizontal;
    const LONG at = along_bar(bar, which, p);
    const LONG page = vertical ? layout.rows : layout.columns;
    LONG by = 0;
    if (at < bar.arrow)
        by = -1;
    else if (at >= bar.length - bar.arrow)
        by = 1;
    else if (at < bar.thumb_begin)
        by = -page;
    else if (at >= bar.thumb_end)
        by = page;
    if (by == 0) {
        box.drag = which;
        box.grip = at - bar.thumb_begin;
        WinSetCapture(HWND_DESKTOP, hwnd);
    } else if (vertical) {
        set_top(hwnd, box, box.top + by, layout);
    } else {
        set_scroll(hwnd, box, box.scroll + by, layout);
    }
}

// The dragged thumb follows the pointer along its strip.
void drag_thumb(HWND hwnd, const Window &window, ListBox &box, MPARAM mp1)
{
    const ListLayout layout = list_layout(window, box);
    const bool vertical = box.drag == ListDrag::Vertical;
    const ListScrollBar &bar = vertical ? layout.vertical : layout.horizontal;
    const LONG begin = along_bar(bar, box.drag, point_of(mp1)) - box.grip;
    if (vertical)
        set_top(hwnd, box, bar_position(bar, begin, layout.last_top), layout);
    else
        set_scroll(hwnd, box, bar_position(bar, begin, layout.last_scroll), layout);
}

// A press in a scroll bar; false for a press elsewhere.
bool press_scroll_bars(HWND hwnd, const Window &window, ListBox &box, MPARAM mp1)
{
    const ListLayout layout = list_layout(window, box);
    const POINTL p = point_of(mp1);
    if (inside(layout.vertical.rect, p))
        press_bar(hwnd, box, layout, ListDrag::Vertical, p);
    else if (inside(layout.horizontal.rect, p))
        press_bar(hwnd, box, layout, ListDrag::Horizontal, p);
    else
        return false;
    return true;
}

MRESULT track_mouse(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    ListBox *box = state_of(hwnd);
    const Window *window = find_window(hwnd);
    // A capture taken away ends the drag.
    if (box->drag != ListDrag::Idle && WinQueryCapture(HWND_DESKTOP, FALSE) != hwnd) box->drag = ListDrag::Idle;
    if (box->drag == ListDrag::Idle) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    drag_thumb(hwnd, *window, *box, mp1);
    if (msg == WM_BUTTON1UP) {
        box->drag = ListDrag::Idle;
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    }
    return reply_bool(true);
}

// Makes a line the cursor line, in view; the selection changes, if at all,
// after that, so the owner's notice finds the cursor in place.
void set_cursor(HWND hwnd, const Window &window, ListBox &box, SHORT line)
{
    put_cursor(box, line);
    scroll_to_cursor(window, box);
    repaint(hwnd);
}

// A key that acts on the cursor line first shows it, wherever the wheel or
// the scroll bar took the view: the user sees the line the key acts on, and
// a cursor key moves on from there as it would had the view stayed.
void show_cursor(HWND hwnd, const Window &window, ListBox &box)
{
    if (box.cursor == LIT_NONE) return;
    put_cursor(box, box.cursor);
    if (scroll_to_cursor(window, box)) repaint(hwnd);
}

// A single-selection box selects the line, a multiple-selection box
// toggles it.
void choose(HWND hwnd, ListBox &box, SHORT line)
{
    bool select = !(box.style & LS_MULTIPLESEL) || !box.lines[line].selected;
    select_item(hwnd, box, line, select);
}

MRESULT button1_down(HWND hwnd, MPARAM mp1)
{
    WinSetFocus(HWND_DESKTOP, hwnd);
    const Window *window = find_window(hwnd);
    ListBox *box = state_of(hwnd);
    if (window == nullptr || box == nullptr) return reply_bool(true);
    box->drag = ListDrag::Idle;
    if (press_scroll_bars(hwnd, *window, *box, mp1)) return reply_bool(true);
    SHORT line = line_at(*window, *box, mp1);
    if (line == LIT_NONE) return reply_bool(true);
    set_cursor(hwnd, *window, *box, line);
    choose(hwnd, *box, line);
    return reply_bool(true);
}

// The first click of a double-click has chosen the line already; on a
// scroll bar the second click scrolls again.
MRESULT button1_dblclk(HWND hwnd, const Window &window, ListBox &box, MPARAM mp1)
{
    if (press_scroll_bars(hwnd, window, box, mp1)) return reply_bool(true);
    if (line_at(window, box, mp1) != LIT_NONE) notify(hwnd, LN_ENTER);
    return reply_bool(true);
}

void move_cursor(HWND hwnd, const Window &window, ListBox &box, USHORT vkey)
{
    if (box.lines.empty()) return;
    show_cursor(hwnd, window, box);
    SHORT line = cursor_target(window, box, vkey);
    set_cursor(hwnd, window, box, line);
    // In a multiple-selection box the cursor moves alone.
    if (!(box.style & LS_MULTIPLESEL)) select_item(hwnd, box, line, true);
}

// The keys a list box uses; the others (Tab, Escape...) are the dialog's.
bool list_key(HWND hwnd, const Window &window, ListBox &box, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    if ((flags & (KC_KEYUP | KC_CTRL | KC_ALT)) || !(flags & KC_VIRTUALKEY)) return false;
    USHORT vkey = SHORT2FROMMP(mp2);
    switch (vkey) {
    case VK_NEWLINE:
    case VK_ENTER:
        show_cursor(hwnd, window, box);
        notify(hwnd, LN_ENTER);
        return true;
    case VK_SPACE:
        show_cursor(hwnd, window, box);
        if (box.cursor != LIT_NONE) choose(hwnd, box, box.cursor);
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PAGEUP:
    case VK_PAGEDOWN:
    case VK_HOME:
    case VK_END:
        move_cursor(hwnd, window, box, vkey);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        // They scroll sideways, as far as the style and the lines allow, and
        // never leave the list: passed on, they would move the focus on
        // through the dialog's group.
        set_scroll(hwnd, box, box.scroll + (vkey == VK_LEFT ? -1 : 1), list_layout(window, box));
        return true;
    default:
        return false;
    }
}

MRESULT create(HWND hwnd)
{
    Window *window = find_window(hwnd);
    if (window->control != nullptr) return nullptr;
    try {
        auto box = std::make_unique<ListBox>();
        box->style = window->style & 0xFFFF;
        window->control = std::move(box);
    } catch (const std::bad_alloc &) {
        return MRFROMLONG(TRUE);
    }
    return nullptr;
}

} // namespace

const ListBox *listbox_of(HWND hwnd) { return state_of(hwnd); }

MRESULT listbox_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CREATE) return create(hwnd);
    ListBox *box = state_of(hwnd);
    if (box == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    auto index = static_cast<SHORT>(SHORT1FROMMP(mp1));
    switch (msg) {
    case LM_INSERTITEM:
        return insert_item(hwnd, *box, index, text_of(mp2));
    case LM_QUERYITEMCOUNT:
        return reply_number(count_of(*box));
    case LM_QUERYITEMTEXT:
        return query_item_text(*box, index, SHORT2FROMMP(mp1), static_cast<PCH>(PVOIDFROMMP(mp2)));
    case LM_QUERYITEMTEXTLENGTH:
        return holds(*box, index) ? reply_number(static_cast<LONG>(box->lines[index].text.size()))
                                  : reply_number(LIT_ERROR);
    case LM_SETITEMTEXT:
        return set_item_text(hwnd, *box, index, text_of(mp2));
    case LM_QUERYSELECTION:
        return query_selection(*box, index);
    case LM_SELECTITEM:
        return select_item(hwnd, *box, index, SHORT1FROMMP(mp2) != 0);
    case LM_DELETEITEM:
        return delete_item(hwnd, *box, index);
    case LM_DELETEALL:
        return delete_all(hwnd, *box);
    case LM_SETTOPINDEX:
        return set_top_index(hwnd, *find_window(hwnd), *box, index);
    case LM_QUERYTOPINDEX:
        return reply_number(box->lines.empty() ? LIT_NONE : box->top);
    case WM_BUTTON1DOWN:
        return button1_down(hwnd, mp1);
    case WM_MOUSEMOVE:
    case WM_BUTTON1UP:
        return track_mouse(hwnd, msg, mp1, mp2);
    case WM_BUTTON1DBLCLK:
        return button1_dblclk(hwnd, *find_window(hwnd), *box, mp1);
    case WM_CHAR:
        if (list_key(hwnd, *find_window(hwnd), *box, mp1, mp2)) return reply_bool(true);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SETFOCUS:
        // Only a notification: the focus does not move because of it, and
        // the owner hears only of real changes, not of a message the
        // program sends itself. The cursor line shows only with the focus.
        repaint(hwnd);
        if (box->focused != (WinQueryFocus(HWND_DESKTOP, FALSE) == hwnd)) {
            box->focused = !box->focused;
            notify(hwnd, box->focused ? LN_SETFOCUS : LN_KILLFOCUS);
        }
        return nullptr;
    case WM_QUERYDLGCODE:
        return MRFROMSHORT(DLGC_LISTBOX);
    case WM_PAINT:
        paint_by_driver(hwnd);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
