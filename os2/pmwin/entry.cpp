// WC_ENTRYFIELD: one line of text with a limit, a cursor, a selection and a
// first visible character. Every change of the text tells the owner at once
// (EN_CHANGE); keys it does not edit with go on to the owner, the dialog.
#include "entry.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "anchor.h"
#include "classes.h"
#include "clipboard.h"
#include "driver.h"
#include "paint.h"

namespace {

EntryField *state_of(HWND hwnd)
{
    Window *window = find_window(hwnd);
    if (window == nullptr || window->kind != WindowKind::EntryField) return nullptr;
    return static_cast<EntryField *>(window->control.get());
}

MRESULT reply_bool(bool value) { return MRFROMLONG(value ? TRUE : FALSE); }

SHORT length_of(const Window &window) { return static_cast<SHORT>(window.text.size()); }

SHORT sel_first(const EntryField &field) { return std::min(field.anchor, field.cursor); }

SHORT sel_last(const EntryField &field) { return std::max(field.anchor, field.cursor); }

bool is_read_only(const Window &window) { return (window.style & ES_READONLY) != 0; }

void repaint(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

void notify(HWND hwnd, USHORT code)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr || window->owner == NULLHANDLE) return;
    WinSendMsg(window->owner, WM_CONTROL, MPFROM2SHORT(window->id, code), MPFROMHWND(hwnd));
}

void overflow(HWND hwnd)
{
    WinAlarm(HWND_DESKTOP, WA_WARNING);
    notify(hwnd, EN_OVERFLOW);
}

LONG cell_width() { return std::max<LONG>(current_driver()->char_cell().cx, 1); }

// How wide the characters from..to are drawn: the driver measures a
// proportional font; otherwise each character takes one cell.
LONG width_of(const Window &window, SHORT from, SHORT to)
{
    const PmDriver *driver = current_driver();
    if (driver->text_cx == nullptr) return (to - from) * cell_width();
    return driver->text_cx(window.hwnd, window.text.data() + from, static_cast<ULONG>(to - from));
}

// The character boundary after the one at `at`, as the driver shows the
// characters; the text's end stays where it is.
SHORT next_boundary(const Window &window, SHORT at)
{
    const SHORT length = length_of(window);
    if (at >= length) return length;
    const auto char_length = current_driver()->char_length;
    if (char_length == nullptr) return static_cast<SHORT>(at + 1);
    const ULONG bytes = char_length(window.text.data(), static_cast<ULONG>(length), static_cast<ULONG>(at));
    return static_cast<SHORT>(std::clamp<LONG>(at + static_cast<LONG>(bytes), at + 1, length));
}

// The character boundary before `at`: the text's characters are counted
// from its start, since a byte alone does not tell where one begins.
SHORT previous_boundary(const Window &window, SHORT at)
{
    if (at <= 0) return 0;
    if (current_driver()->char_length == nullptr) return static_cast<SHORT>(at - 1);
    SHORT before = 0;
    for (SHORT k = 0; k < at; k = next_boundary(window, k))
        before = k;
    return before;
}

// How many bytes the character that a typed byte begins takes: 0 for a
// byte that continues one.
ULONG typed_length(char c)
{
    const auto typed = current_driver()->typed_length;
    return typed == nullptr ? 1 : typed(static_cast<UCHAR>(c));
}

// Positions stay inside the text; an auto-scrolling field also keeps the
// cursor, and a cell for it, in view.
void settle(const Window &window, EntryField &field)
{
    SHORT length = length_of(window);
    field.anchor = std::clamp<SHORT>(field.anchor, 0, length);
    field.cursor = std::clamp<SHORT>(field.cursor, 0, length);
    field.first = std::clamp<SHORT>(field.first, 0, length);
    if (!(window.style & ES_AUTOSCROLL)) return;
    if (field.cursor < field.first) {
        field.first = field.cursor;
        return;
    }
    while (field.first < field.cursor && width_of(window, field.first, field.cursor) + cell_width() > window.cx)
        field.first = next_boundary(window, field.first);
}

// The character boundary nearest to x, counted from the first shown
// character; past the text's end, the end.
SHORT boundary_at(const Window &window, const EntryField &field, LONG x)
{
    SHORT length = length_of(window);
    SHORT k = field.first;
    while (k < length) {
        const SHORT next = next_boundary(window, k);
        if (width_of(window, field.first, k) + width_of(window, field.first, next) > 2 * x) break;
        k = next;
    }
    return k;
}

// Puts the text in place of the characters from..to, leaves the cursor after
// it and tells the owner. The caller has made sure that the result fits.
bool replace(HWND hwnd, Window &window, EntryField &field, SHORT from, SHORT to, std::string_view text)
{
    if (from == to && text.empty()) return true;
    try {
        window.text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), text);
    } catch (const std::bad_alloc &) {
        return false;
    }
    field.cursor = field.anchor = static_cast<SHORT>(from + text.size());
    field.changed = true;
    settle(window, field);
    repaint(hwnd);
    notify(hwnd, EN_CHANGE);
    return true;
}

// Room for the selection's replacement.
SHORT room_for_replacement(const Window &window, const EntryField &field)
{
    return static_cast<SHORT>(field.limit - (length_of(window) - (sel_last(field) - sel_first(field))));
}

// A character of several bytes comes a byte at a time; one that does not
// fit is refused whole, so that no part of it stays in the text.
void type(HWND hwnd, Window &window, EntryField &field, char c)
{
    const ULONG bytes = typed_length(c);
    if (bytes == 0 && field.refused > 0) {
        --field.refused;
        return;
    }
    field.refused = 0;
    const auto needed = static_cast<SHORT>(std::clamp<ULONG>(bytes, 1, 4));
    if (room_for_replacement(window, field) < needed) {
        field.refused = static_cast<SHORT>(needed - 1);
        overflow(hwnd);
        return;
    }
    replace(hwnd, window, field, sel_first(field), sel_last(field), std::string_view(&c, 1));
}

// Backspace (-1) and Delete (+1): the selection, else the character on
// that side of the cursor.
void erase(HWND hwnd, Window &window, EntryField &field, int side)
{
    SHORT from = sel_first(field);
    SHORT to = sel_last(field);
    if (from == to) {
        if (side < 0) from = previous_boundary(window, from);
        if (side > 0) to = next_boundary(window, to);
    }
    replace(hwnd, window, field, from, to, {});
}

void move(HWND hwnd, const Window &window, EntryField &field, LONG to, bool extend)
{
    field.cursor = static_cast<SHORT>(std::clamp<LONG>(to, 0, length_of(window)));
    if (!extend) field.anchor = field.cursor;
    settle(window, field);
    repaint(hwnd);
}

bool copy_selection(const Window &window, const EntryField &field)
{
    if (sel_first(field) == sel_last(field)) return false;
    return clipboard_set_text(window.text.substr(static_cast<size_t>(sel_first(field)),
                                                 static_cast<size_t>(sel_last(field) - sel_first(field))));
}

// A field holds one line, so a paste takes the clipboard's first line, and
// as much of it as fits.
MRESULT paste(HWND hwnd, Window &window, EntryField &field)
{
    if (is_read_only(window)) return reply_bool(false);
    std::string_view text = clipboard_text();
    text = text.substr(0, text.find_first_of("\r\n"));
    auto room = static_cast<size_t>(std::max<SHORT>(room_for_replacement(window, field), 0));
    bool cut = text.size() > room;
    if (!replace(hwnd, window, field, sel_first(field), sel_last(field), text.substr(0, room)))
        return reply_bool(false);
    if (cut) overflow(hwnd);
    return reply_bool(true);
}

MRESULT set_limit(HWND hwnd, Window &window, EntryField &field, SHORT limit)
{
    if (limit < 0) return reply_bool(false);
    field.limit = limit;
    if (length_of(window) > limit) replace(hwnd, window, field, limit, length_of(window), {});
    return reply_bool(true);
}

MRESULT set_selection(HWND hwnd, const Window &window, EntryField &field, MPARAM mp1)
{
    // Past the end means the end, so 0 and 0xFFFF select everything.
    field.anchor = static_cast<SHORT>(std::min<LONG>(SHORT1FROMMP(mp1), length_of(window)));
    field.cursor = static_cast<SHORT>(std::min<LONG>(SHORT2FROMMP(mp1), length_of(window)));
    settle(window, field);
    repaint(hwnd);
    return reply_bool(true);
}

MRESULT set_first_char(HWND hwnd, const Window &window, EntryField &field, SHORT first)
{
    if (first < 0 || first > length_of(window)) return reply_bool(false);
    field.first = first;
    repaint(hwnd);
    return reply_bool(true);
}

// A new text is cut to the limit and shown from its start.
MRESULT set_params(HWND hwnd, Window &window, EntryField &field, MPARAM mp1, MPARAM mp2)
{
    auto *params = static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1));
    if (params == nullptr || !(params->fsStatus & WPM_TEXT))
        return WinDefWindowProc(hwnd, WM_SETWINDOWPARAMS, mp1, mp2);
    std::string_view text;
    if (params->pszText != nullptr) text = std::string_view(params->pszText, strnlen(params->pszText, params->cchText));
    text = text.substr(0, static_cast<size_t>(field.limit));
    bool same = text == window.text;
    if (!same) {
        try {
            window.text = text;
        } catch (const std::bad_alloc &) {
            return reply_bool(false);
        }
        field.changed = true;
    }
    field.anchor = field.cursor = field.first = 0;
    repaint(hwnd);
    if (!same) notify(hwnd, EN_CHANGE);
    return reply_bool(true);
}

// A click takes the focus and puts the cursor on the character boundary
// nearest to it; with Shift it extends the selection.
MRESULT button1_down(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    WinSetFocus(HWND_DESKTOP, hwnd);
    Window *window = find_window(hwnd);
    EntryField *field = state_of(hwnd);
    if (window == nullptr || field == nullptr) return reply_bool(true);
    auto x = static_cast<SHORT>(SHORT1FROMMP(mp1));
    move(hwnd, *window, *field, boundary_at(*window, *field, std::max<LONG>(x, 0)),
         (SHORT2FROMMP(mp2) & KC_SHIFT) != 0);
    return reply_bool(true);
}

// The clipboard's keys, both the platform's (Shift+Insert pastes,
// Ctrl+Insert copies, Shift+Delete cuts) and the common Ctrl+V, C and X.
enum class ClipKey { None, Paste, Copy, Cut };

ClipKey clipboard_key(USHORT flags, USHORT chr, USHORT vkey)
{
    bool shift = (flags & KC_SHIFT) != 0, ctrl = (flags & KC_CTRL) != 0;
    if (flags & KC_VIRTUALKEY) {
        if (vkey == VK_INSERT && shift) return ClipKey::Paste;
        if (vkey == VK_INSERT && ctrl) return ClipKey::Copy;
        if (vkey == VK_DELETE && shift) return ClipKey::Cut;
    }
    if ((flags & KC_CHAR) && ctrl && !(flags & KC_ALT)) {
        switch (chr | 0x20) {
        case 'v':
            return ClipKey::Paste;
        case 'c':
            return ClipKey::Copy;
        case 'x':
            return ClipKey::Cut;
        default:
            break;
        }
    }
    return ClipKey::None;
}

bool cut_selection(HWND hwnd, Window &window, EntryField &field)
{
    if (is_read_only(window) || !copy_selection(window, field)) return false;
    return replace(hwnd, window, field, sel_first(field), sel_last(field), {});
}

// The keys that edit or move; the rest (Tab, Enter, Escape, Up, Down...)
// are the dialog's.
bool edit_key(HWND hwnd, Window &window, EntryField &field, USHORT flags, USHORT chr, USHORT vkey)
{
    if (flags & KC_KEYUP) return false;
    switch (clipboard_key(flags, chr, vkey)) {
    case ClipKey::Paste:
        paste(hwnd, window, field);
        return true;
    case ClipKey::Copy:
        copy_selection(window, field);
        return true;
    case ClipKey::Cut:
        cut_selection(hwnd, window, field);
        return true;
    case ClipKey::None:
        break;
    }
    bool shift = (flags & KC_SHIFT) != 0;
    bool writable = !is_read_only(window);
    if (flags & KC_VIRTUALKEY) {
        switch (vkey) {
        case VK_LEFT:
            move(hwnd, window, field, previous_boundary(window, field.cursor), shift);
            return true;
        case VK_RIGHT:
            move(hwnd, window, field, next_boundary(window, field.cursor), shift);
            return true;
        case VK_HOME:
            move(hwnd, window, field, 0, shift);
            return true;
        case VK_END:
            move(hwnd, window, field, length_of(window), shift);
            return true;
        case VK_BACKSPACE:
            if (writable) erase(hwnd, window, field, -1);
            return true;
        case VK_DELETE:
            if (writable) erase(hwnd, window, field, +1);
            return true;
        default:
            break;
        }
    }
    if (!(flags & KC_CHAR) || (flags & (KC_CTRL | KC_ALT)) || chr < 0x20 || chr == 0x7F || chr > 0xFF) return false;
    if (writable) type(hwnd, window, field, static_cast<char>(chr));
    return true;
}

MRESULT create(HWND hwnd)
{
    Window *window = find_window(hwnd);
    if (window->control != nullptr) return nullptr;
    try {
        auto field = std::make_unique<EntryField>();
        // A template's text obeys the limit like any other.
        if (window->text.size() > static_cast<size_t>(field->limit)) window->text.resize(field->limit);
        window->control = std::move(field);
    } catch (const std::bad_alloc &) {
        return MRFROMLONG(TRUE);
    }
    return nullptr;
}

} // namespace

const EntryField *entry_of(HWND hwnd) { return state_of(hwnd); }

MRESULT entry_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CREATE) return create(hwnd);
    Window *window = find_window(hwnd);
    EntryField *field = state_of(hwnd);
    if (window == nullptr || field == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_CHAR:
        if (edit_key(hwnd, *window, *field, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)))
            return reply_bool(true);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1DOWN:
        return button1_down(hwnd, mp1, mp2);
    case WM_SETWINDOWPARAMS:
        return set_params(hwnd, *window, *field, mp1, mp2);
    case EM_SETTEXTLIMIT:
        return set_limit(hwnd, *window, *field, static_cast<SHORT>(SHORT1FROMMP(mp1)));
    case EM_QUERYSEL:
        return MRFROM2SHORT(sel_first(*field), sel_last(*field));
    case EM_SETSEL:
        return set_selection(hwnd, *window, *field, mp1);
    case EM_QUERYFIRSTCHAR:
        return MRFROMSHORT(field->first);
    case EM_SETFIRSTCHAR:
        return set_first_char(hwnd, *window, *field, static_cast<SHORT>(SHORT1FROMMP(mp1)));
    case EM_QUERYCHANGED: {
        bool changed = field->changed;
        field->changed = false;
        return reply_bool(changed);
    }
    case EM_COPY:
        return reply_bool(copy_selection(*window, *field));
    case EM_CUT:
        return reply_bool(cut_selection(hwnd, *window, *field));
    case EM_CLEAR:
        if (is_read_only(*window)) return reply_bool(false);
        return reply_bool(replace(hwnd, *window, *field, sel_first(*field), sel_last(*field), {}));
    case EM_PASTE:
        return paste(hwnd, *window, *field);
    case WM_SETFOCUS:
        // The owner hears only of real changes of the focus.
        repaint(hwnd);
        if (field->focused != (WinQueryFocus(HWND_DESKTOP, FALSE) == hwnd)) {
            field->focused = !field->focused;
            notify(hwnd, field->focused ? EN_SETFOCUS : EN_KILLFOCUS);
        }
        return nullptr;
    case WM_QUERYDLGCODE:
        return MRFROMSHORT(DLGC_ENTRYFIELD);
    case WM_PAINT:
        paint_by_driver(hwnd);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
