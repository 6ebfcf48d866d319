// WC_LISTBOX: lines of text with a selection, a top line and a cursor line.
// Changes of the selection notify the owner at once, inside the message that
// made them; every change it shows asks for a repaint.
#include "listbox.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "classes.h"
#include "paint.h"

namespace {

// Negative answers reach the caller sign-extended, however it unpacks them.
MRESULT reply_number(LONG value)
{
    return MRFROMLONG(static_cast<ULONG>(value));
}

MRESULT reply_bool(bool value)
{
    return MRFROMLONG(value ? TRUE : FALSE);
}

SHORT count_of(const ListBox &box)
{
    return static_cast<SHORT>(box.lines.size());
}

bool holds(const ListBox &box, SHORT index)
{
    return index >= 0 && index < count_of(box);
}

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

void repaint(HWND hwnd)
{
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

void notify_select(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr) return;
    WinSendMsg(window->owner, WM_CONTROL, MPFROM2SHORT(window->id, LN_SELECT), MPFROMHWND(hwnd));
}

// Where a line goes: sorted positions come after the lines equal to it, by
// a binary search over the bytes of the texts.
LONG insert_position(const ListBox &box, SHORT where, std::string_view text)
{
    const auto &lines = box.lines;
    switch (where) {
    case LIT_END:
        return count_of(box);
    case LIT_SORTASCENDING:
        return std::upper_bound(lines.begin(), lines.end(), text,
                                [](std::string_view t, const ListBoxLine &line) { return t < line.text; }) -
               lines.begin();
    case LIT_SORTDESCENDING:
        return std::upper_bound(lines.begin(), lines.end(), text,
                                [](std::string_view t, const ListBoxLine &line) { return line.text < t; }) -
               lines.begin();
    default:
        if (where < 0) return LIT_ERROR;
        return std::min<LONG>(where, count_of(box));
    }
}

MRESULT insert_item(HWND hwnd, ListBox &box, SHORT where, std::string_view text)
{
    if (count_of(box) >= LIT_MAXITEMS) return reply_number(LIT_MEMERROR);
    LONG at = insert_position(box, where, text);
    if (at < 0) return reply_number(at);
    try {
        box.lines.insert(box.lines.begin() + at, ListBoxLine{std::string(text), false});
    } catch (const std::bad_alloc &) {
        return reply_number(LIT_MEMERROR);
    }
    // The cursor and the top stay on the lines they were on.
    if (box.cursor == LIT_NONE)
        box.cursor = 0;
    else if (box.cursor >= at)
        ++box.cursor;
    if (at < box.top) ++box.top;
    repaint(hwnd);
    return reply_number(at);
}

MRESULT delete_item(HWND hwnd, ListBox &box, SHORT index)
{
    if (!holds(box, index)) return reply_number(LIT_ERROR);
    bool was_selected = box.lines[index].selected;
    box.lines.erase(box.lines.begin() + index);
    SHORT count = count_of(box);
    // The cursor moves to the line that took the deleted one's place.
    if (count == 0)
        box.cursor = LIT_NONE;
    else if (box.cursor > index || box.cursor >= count)
        --box.cursor;
    if (box.top > index || box.top >= std::max<SHORT>(count, 1)) --box.top;
    repaint(hwnd);
    if (was_selected) notify_select(hwnd);
    return reply_number(count);
}

MRESULT delete_all(HWND hwnd, ListBox &box)
{
    bool had_selection = std::any_of(box.lines.begin(), box.lines.end(), [](const auto &l) { return l.selected; });
    box.lines.clear();
    box.top = 0;
    box.cursor = LIT_NONE;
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
        box.cursor = index;
    } else {
        changed = box.lines[index].selected;
        box.lines[index].selected = false;
    }
    if (changed || moved) repaint(hwnd);
    if (changed) notify_select(hwnd);
    return reply_bool(true);
}

MRESULT query_selection(const ListBox &box, SHORT after)
{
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
        box.lines[index].text = text;
    } catch (const std::bad_alloc &) {
        return reply_bool(false);
    }
    repaint(hwnd);
    return reply_bool(true);
}

MRESULT set_top_index(HWND hwnd, ListBox &box, SHORT index)
{
    if (!holds(box, index)) return reply_bool(false);
    if (box.top != index) {
        box.top = index;
        repaint(hwnd);
    }
    return reply_bool(true);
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

}  // namespace

const ListBox *listbox_of(HWND hwnd)
{
    return state_of(hwnd);
}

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
        return set_top_index(hwnd, *box, index);
    case LM_QUERYTOPINDEX:
        return reply_number(box->lines.empty() ? LIT_NONE : box->top);
    case WM_SETFOCUS:
        // Only a notification: the focus does not move because of it.
        return nullptr;
    case WM_PAINT:
        paint_by_driver(hwnd);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
