/*
 * Works out role, name and states afresh at each call from the core's windows and list boxes and
 * the message boxes that show. The public functions switch on the node's kind and hand windows and
 * lines to helpers. Most lookups are dereferenced without a test, so a caller must know that the
 * node still exists. While a message box shows, focus and activity move from the windows to its
 * parts.
 */
#include "node_description.h"

#include <cerrno>

#include "accessible_tree.h"
#include "button.h"
#include "entry.h"
#include "focus.h"
#include "listbox.h"
#include "message_boxes.h"
#include "text_codec.h"

namespace {

std::string trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    // Text of blanks alone has to leave here, since substr throws when it starts at npos.
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

uint32_t window_role(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    switch (window->kind) {
    case WindowKind::Frame:
        // A frame that another of the program's windows owns is its dialog.
        return is_shown_frame(top_level_of(window->owner)) ? role::DIALOG : role::FRAME;
    case WindowKind::Static:
        return (window->style & SS_GROUPBOX) ? role::PANEL : role::LABEL;
    case WindowKind::EntryField:
        return role::TEXT;
    case WindowKind::ListBox:
        return role::LIST;
    case WindowKind::Button:
        switch (button_type(hwnd)) {
        case ButtonType::Check:
            return role::CHECK_BOX;
        case ButtonType::Radio:
            return role::RADIO_BUTTON;
        default:
            return role::PUSH_BUTTON;
        }
    default:
        return role::UNKNOWN;
    }
}

// Entry fields and list boxes take their name from the window that label_of finds, and have an
// empty one without it; an entry field's own text is its content. A frame's title does not go
// through shown_label, so a "~" in it stays.
std::string window_name(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    switch (window->kind) {
    case WindowKind::Frame:
        return utf8_of_bytes(trimmed(window->text));
    case WindowKind::EntryField:
    case WindowKind::ListBox: {
        const Window *label = find_window(label_of(hwnd));
        return label == nullptr ? "" : utf8_of_bytes(shown_label(label->text));
    }
    default:
        return utf8_of_bytes(shown_label(window->text));
    }
}

struct States {
    StateSet set{};
    // State 39 goes to word 39 / 32 = 1, bit 39 % 32 = 7.
    void add(uint32_t s) { set[s / 32] |= 1u << (s % 32); }
    void add_if(bool yes, uint32_t s)
    {
        if (yes) add(s);
    }
};

void window_states(HWND hwnd, States &out)
{
    const Window *window = find_window(hwnd);
    // VISIBLE follows the window's own style bit alone, while SHOWING also needs its parents
    // visible and its frame not minimized. A control in a minimized frame is thus VISIBLE without
    // SHOWING.
    const bool shown = WinIsWindowVisible(hwnd) && !(find_window(frame_or_self(hwnd))->style & WS_MINIMIZED);
    out.add_if(window->style & WS_VISIBLE, state::VISIBLE);
    out.add_if(shown, state::SHOWING);
    if (takes_input(*window)) {
        out.add(state::ENABLED);
        out.add(state::SENSITIVE);
    }
    const bool focused = focused_window() == hwnd;
    switch (window->kind) {
    case WindowKind::Frame:
        // A message box reports ACTIVE itself while it shows, so no frame may claim it then.
        out.add_if(shown_message_box() == nullptr && WinQueryActiveWindow(HWND_DESKTOP, FALSE) == hwnd, state::ACTIVE);
        out.add_if(window->style & FS_SIZEBORDER, state::RESIZABLE);
        out.add_if(window->style & WS_MINIMIZED, state::ICONIFIED);
        return;
    case WindowKind::Button: {
        const Button *button = button_of(hwnd);
        out.add(state::FOCUSABLE);
        out.add_if(focused, state::FOCUSED);
        out.add_if(button->hilite, state::PRESSED);
        if (button_type(hwnd) == ButtonType::Push) {
            out.add_if(window->style & BS_DEFAULT, state::IS_DEFAULT);
        } else {
            out.add(state::CHECKABLE);
            // Any check value but 0 counts as checked.
            out.add_if(button->check != 0, state::CHECKED);
        }
        return;
    }
    case WindowKind::EntryField:
        out.add(state::FOCUSABLE);
        out.add_if(focused, state::FOCUSED);
        out.add_if(!(window->style & ES_READONLY), state::EDITABLE);
        out.add(state::SINGLE_LINE);
        out.add(state::SELECTABLE_TEXT);
        return;
    case WindowKind::ListBox:
        out.add(state::FOCUSABLE);
        out.add_if(focused, state::FOCUSED);
        out.add(state::MANAGES_DESCENDANTS);
        out.add_if(listbox_of(hwnd)->style & LS_MULTIPLESEL, state::MULTISELECTABLE);
        return;
    default:
        return;
    }
}

// The line number must lie inside the box's lines, as it is used as an index unchecked.
void line_states(const Node &node, States &out)
{
    const Window *window = find_window(node.hwnd);
    const ListBox *box = listbox_of(node.hwnd);
    const SHORT line = static_cast<SHORT>(node.number);
    out.add(state::VISIBLE);
    out.add(state::SELECTABLE);
    out.add(state::FOCUSABLE);
    if (takes_input(*window)) {
        out.add(state::ENABLED);
        out.add(state::SENSITIVE);
    }
    out.add_if(box->lines[node.number].selected, state::SELECTED);
    // The keyboard focus belongs to the list box window; the line under its cursor reports it as
    // well while the list has it.
    out.add_if(focused_window() == node.hwnd && box->cursor == line, state::FOCUSED);
    const ListLayout layout = list_layout(*window, *box);
    out.add_if(WinIsWindowVisible(node.hwnd) && line >= box->top && line < box->top + layout.rows, state::SHOWING);
}

void message_box_states(const Node &node, States &out)
{
    for (uint32_t s : {state::VISIBLE, state::SHOWING, state::ENABLED, state::SENSITIVE})
        out.add(s);
    if (node.kind == NodeKind::MessageBox) {
        out.add(state::ACTIVE);
        // The OK button is the part that holds the focus, which fits focused_window giving no
        // window while a box shows.
        out.add(state::MODAL);
    } else if (node.kind == NodeKind::MessageOk) {
        out.add(state::FOCUSABLE);
        out.add(state::FOCUSED);
        out.add(state::IS_DEFAULT);
    }
}

} // namespace

ButtonType button_type(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    // None covers a handle without a window as well as other kinds of window, so this can be asked
    // about any handle.
    if (window == nullptr || window->kind != WindowKind::Button) return ButtonType::None;
    // The type is one value inside the masked bits and not a flag of its own, so it is compared
    // whole. Styles not listed count as push buttons.
    switch (window->style & BUTTON_TYPE_MASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return ButtonType::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return ButtonType::Radio;
    default:
        return ButtonType::Push;
    }
}

std::string shown_label(std::string_view text)
{
    std::string out;
    for (size_t k = 0; k < text.size(); ++k) {
        // The pair is tested before the single mark: the first "~" is skipped and the second
        // copied, so "a~~b" gives "a~b" and "~Open" gives "Open". A single "~" at the very end is
        // dropped.
        if (text[k] == '~' && k + 1 < text.size() && text[k + 1] == '~')
            ++k;
        else if (text[k] == '~')
            continue;
        out += text[k];
    }
    return trimmed(out);
}

HWND focused_window() { return shown_message_box() != nullptr ? NULLHANDLE : WinQueryFocus(HWND_DESKTOP, FALSE); }

uint32_t role_of(const Node &node)
{
    switch (node.kind) {
    case NodeKind::Application:
        return role::APPLICATION;
    case NodeKind::Window:
        return window_role(node.hwnd);
    case NodeKind::ListItem:
        return role::LIST_ITEM;
    case NodeKind::MessageBox:
        return role::ALERT;
    case NodeKind::MessageText:
        return role::LABEL;
    case NodeKind::MessageOk:
        return role::PUSH_BUTTON;
    }
    return role::UNKNOWN;
}

// Returns string literals, so the pointer stays valid and needs no freeing. A role added to
// role_of needs a case here too, or it reads as "unknown".
const char *role_name(uint32_t role)
{
    switch (role) {
    case role::ALERT:
        return "alert";
    case role::CHECK_BOX:
        return "check box";
    case role::DIALOG:
        return "dialog";
    case role::FRAME:
        return "frame";
    case role::LABEL:
        return "label";
    case role::LIST:
        return "list";
    case role::LIST_ITEM:
        return "list item";
    case role::PANEL:
        return "panel";
    case role::PUSH_BUTTON:
        return "push button";
    case role::RADIO_BUTTON:
        return "radio button";
    case role::TEXT:
        return "text";
    case role::APPLICATION:
        return "application";
    default:
        return "unknown";
    }
}

std::string name_of(const Node &node)
{
    switch (node.kind) {
    case NodeKind::Application:
        // This global comes from glibc, by way of cerrno.
        return utf8_of_bytes(program_invocation_short_name);
    case NodeKind::Window:
        return window_name(node.hwnd);
    case NodeKind::ListItem: {
        const ListBox *box = listbox_of(node.hwnd);
        const std::string &text = box->lines[node.number].text;
        // Only blanks at the end are cut, so a line's indent stays in its name. For a line of
        // blanks npos + 1 wraps to 0, which gives an empty name.
        return utf8_of_bytes(std::string_view(text).substr(0, text.find_last_not_of(' ') + 1));
    }
    case NodeKind::MessageBox:
        // The lookup gives nullptr once the box has gone, so the box must still show here and in
        // the next case.
        return utf8_of_bytes(trimmed(message_box_numbered(node.number)->caption));
    case NodeKind::MessageText:
        return utf8_of_bytes(message_box_numbered(node.number)->text);
    case NodeKind::MessageOk:
        return "OK";
    }
    return "";
}

StateSet states_of(const Node &node)
{
    States out;
    switch (node.kind) {
    case NodeKind::Application:
        // The program itself has an empty state set.
        break;
    case NodeKind::Window:
        window_states(node.hwnd, out);
        break;
    case NodeKind::ListItem:
        line_states(node, out);
        break;
    default:
        message_box_states(node, out);
        break;
    }
    return out.set;
}
