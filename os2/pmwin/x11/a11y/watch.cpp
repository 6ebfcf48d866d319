/*
 * Compares the core's present state with a record of what clients were last told, sends signals
 * for the differences and updates the record. watch_changes drives this: it lists the controls
 * once and then runs a quick look for windows, activation, focus, checks and carets, a slower one
 * for names, texts and lists, or both. In the maps, the first look at a window only records its
 * state, so signals start with the second. watch_begin has to come first, and after watch_end
 * nothing is told until it is called again.
 */
#include "watch.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "accessible_tree.h"
#include "button.h"
#include "entry.h"
#include "list_watch.h"
#include "listbox.h"
#include "message_boxes.h"
#include "node_description.h"
#include "shown_text.h"
#include "signals.h"

namespace {

using Clock = std::chrono::steady_clock;
// Focus and check marks are told this soon; texts and lines this often.
constexpr auto SOON = std::chrono::milliseconds(50);
constexpr auto OFTEN = std::chrono::milliseconds(250);
// AT-SPI's Live politeness for an announcement.
constexpr int32_t POLITE = 1;

// The state last told. A window missing from a map has not been looked at yet, which differs from
// an empty text or a check of 0.
struct Seen {
    std::vector<Node> shown;                       // the program's children
    std::optional<Node> active;                    // the active frame or message box
    std::optional<Node> focus;                     // what has the keyboard: a control, a line, OK
    std::map<HWND, USHORT> checks;                 // check boxes and radio buttons
    std::map<HWND, std::string> names;             // frames, static texts, buttons
    std::map<HWND, std::string> texts;             // entry fields
    std::map<HWND, LONG> carets;                   // entry fields
    std::map<HWND, std::vector<ULONG>> selections; // list boxes: the lines selected
};

bool watching = false;
Seen seen;
// Only the looks made by watch_changes are timed here, not those of watch_begin.
Clock::time_point last_soon, last_often;

void object_event(const Node &node, const char *member, const char *detail, int32_t d1, int32_t d2,
                  const EventValue &value)
{
    emit(node, "Object", member, detail, d1, d2, value);
}

// The first number carries the state, 1 for on and 0 for off; the value is only a filler.
void state_event(const Node &node, const char *state_name, bool on)
{
    object_event(node, "StateChanged", state_name, on ? 1 : 0, 0, number_value(0));
}

// Walks the tree from the program's top nodes with a stack of its own. The result holds the
// top-level windows as well as the controls in them; nodes that are not windows, such as a message
// box, are left out.
std::vector<HWND> every_control()
{
    std::vector<HWND> out;
    std::vector<Node> pending = children_of(Node{NodeKind::Application});
    while (!pending.empty()) {
        Node node = pending.back();
        pending.pop_back();
        if (node.kind != NodeKind::Window) continue;
        out.push_back(node.hwnd);
        // The children of a list box are its lines, not windows, so walking them would add nothing
        // to the result and cost time in a long list.
        if (listbox_of(node.hwnd) == nullptr)
            for (const Node &child : children_of(node))
                pending.push_back(child);
    }
    return out;
}

std::optional<Node> active_now()
{
    // A message box takes precedence over the frame the core calls active. Its serial goes into
    // the node, so that one box can be told from the next.
    if (const ShownMessageBox *box = shown_message_box()) return Node{NodeKind::MessageBox, 0, box->serial};
    HWND active = WinQueryActiveWindow(HWND_DESKTOP, FALSE);
    if (!is_shown_frame(active)) return std::nullopt;
    return Node{NodeKind::Window, active};
}

// Picks the innermost thing that has the keyboard: the OK button of a message box, else the
// cursor's line in a list box, else the control itself.
std::optional<Node> focus_now()
{
    if (const ShownMessageBox *box = shown_message_box()) return Node{NodeKind::MessageOk, 0, box->serial};
    HWND focus = focused_window();
    if (!is_control(focus)) return std::nullopt;
    // A list without a cursor has no line to name and is the focus itself. The generation goes
    // into a line's node because the same index can mean another line once the list is renumbered.
    if (const ListBox *box = listbox_of(focus); box != nullptr && box->cursor != LIT_NONE)
        return Node{NodeKind::ListItem, focus, static_cast<ULONG>(box->cursor), list_generation(focus)};
    return Node{NodeKind::Window, focus};
}

void tell_shown()
{
    std::vector<Node> now = children_of(Node{NodeKind::Application});
    const Node root{NodeKind::Application};
    // Both loops compare with the old record, which is replaced only at the end. Windows that went
    // are told before those that came.
    for (const Node &old : seen.shown) {
        if (std::find(now.begin(), now.end(), old) != now.end()) continue;
        object_event(root, "ChildrenChanged", "remove", 0, 0, object_value(old));
        emit(old, "Window", "Destroy", "", 0, 0, text_value(""));
    }
    for (size_t k = 0; k < now.size(); ++k) {
        if (std::find(seen.shown.begin(), seen.shown.end(), now[k]) != seen.shown.end()) continue;
        object_event(root, "ChildrenChanged", "add", static_cast<int32_t>(k), 0, object_value(now[k]));
        emit(now[k], "Window", "Create", "", 0, 0, text_value(name_of(now[k])));
        state_event(now[k], "showing", true);
    }
    seen.shown = std::move(now);
}

void tell_active()
{
    std::optional<Node> now = active_now();
    if (now == seen.active) return;
    // A window that is gone can no longer lose a state. For one that still exists, the end of its
    // activation is told before the new window's begins.
    if (seen.active && exists(*seen.active)) {
        state_event(*seen.active, "active", false);
        emit(*seen.active, "Window", "Deactivate", "", 0, 0, text_value(""));
    }
    if (now) {
        emit(*now, "Window", "Activate", "", 0, 0, text_value(name_of(*now)));
        state_event(*now, "active", true);
    }
    seen.active = now;
}

void tell_focus()
{
    std::optional<Node> now = focus_now();
    if (now == seen.focus) return;
    const bool same_list = now && seen.focus && now->kind == NodeKind::ListItem &&
                           seen.focus->kind == NodeKind::ListItem && now->hwnd == seen.focus->hwnd;
    if (seen.focus && exists(*seen.focus)) state_event(*seen.focus, "focused", false);
    if (now) {
        // A list keeps the keyboard while its cursor moves from line to line.
        if (now->kind == NodeKind::ListItem) {
            const Node list{NodeKind::Window, now->hwnd};
            if (!same_list) state_event(list, "focused", true);
            object_event(list, "ActiveDescendantChanged", "", 0, 0, object_value(*now));
        }
        state_event(*now, "focused", true);
        emit(*now, "Focus", "Focus", "", 0, 0, number_value(0));
    }
    seen.focus = now;
}

void tell_checks(const std::vector<HWND> &controls)
{
    for (HWND hwnd : controls) {
        const ButtonType type = button_type(hwnd);
        if (type != ButtonType::Check && type != ButtonType::Radio) continue;
        // Only buttons of the two types above get here, which is why button_of is used without a
        // test.
        const USHORT check = button_of(hwnd)->check;
        auto [it, added] = seen.checks.try_emplace(hwnd, check);
        if (added || it->second == check) continue;
        it->second = check;
        // Any check but 0 is told as checked, so a change from 1 to 2 sends the same state once
        // more.
        state_event(Node{NodeKind::Window, hwnd}, "checked", check != 0);
    }
}

// A static text tells its new text as its name, as a changed text and as
// an announcement, which readers speak whatever has the focus: the status
// line says so what the program does.
void tell_name(HWND hwnd, const std::string &name)
{
    const Node node{NodeKind::Window, hwnd};
    object_event(node, "PropertyChange", "accessible-name", 0, 0, text_value(name));
    const Window *window = find_window(hwnd);
    if (window->kind == WindowKind::Static && !(window->style & SS_GROUPBOX) && !name.empty())
        object_event(node, "Announcement", "", POLITE, 0, text_value(name));
}

void tell_names(const std::vector<HWND> &controls)
{
    // A frame can be in this list twice, from the controls and from seen.shown. The second time
    // its name equals the record, so it is not told again.
    std::vector<HWND> named = controls;
    for (const Node &top : seen.shown)
        if (top.kind == NodeKind::Window) named.push_back(top.hwnd);
    for (HWND hwnd : named) {
        const Window *window = find_window(hwnd);
        // The contents of entry fields and list boxes are told by tell_text and tell_lines, not as
        // names.
        if (window->kind == WindowKind::EntryField || window->kind == WindowKind::ListBox) continue;
        std::string name = name_of(Node{NodeKind::Window, hwnd});
        auto [it, added] = seen.names.try_emplace(hwnd, name);
        if (added || it->second == name) continue;
        it->second = name;
        tell_name(hwnd, name);
    }
}

// Counts each byte that is not a continuation byte, as the bus wants lengths in characters: the
// three bytes 61 C3 A9 make 2.
int32_t characters(const std::string &utf8)
{
    int32_t count = 0;
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

void tell_text(HWND hwnd)
{
    const Node node{NodeKind::Window, hwnd};
    const std::string now = shown_text(hwnd).utf8(0, -1);
    auto [it, added] = seen.texts.try_emplace(hwnd, now);
    if (added || it->second == now) return;
    // A change is told as the whole old text deleted and the whole new one inserted: "ab" to "abc"
    // sends a delete of 2 characters and an insert of 3, both at 0. An empty side sends nothing.
    if (!it->second.empty())
        object_event(node, "TextChanged", "delete", 0, characters(it->second), text_value(it->second));
    if (!now.empty()) object_event(node, "TextChanged", "insert", 0, characters(now), text_value(now));
    it->second = now;
}

// For entry fields only, since the result of entry_of is used without a test. The position is
// compared in characters, not in the core's bytes.
void tell_caret(HWND hwnd)
{
    const LONG caret = shown_text(hwnd).character_at_byte(entry_of(hwnd)->cursor);
    auto [it, added] = seen.carets.try_emplace(hwnd, caret);
    if (added || it->second == caret) return;
    it->second = caret;
    object_event(Node{NodeKind::Window, hwnd}, "TextCaretMoved", "", caret, 0, number_value(0));
}

// Lines added at the end are told as one event for the last of them; lines
// renumbered as the old ones gone and the new ones come.
void tell_lines(HWND hwnd)
{
    const ListChange change = look_at_lines(hwnd);
    if (change.first_look) return;
    const Node list{NodeKind::Window, hwnd};
    const ULONG generation = list_generation(hwnd);
    if (change.renumbered && change.old_count > 0)
        object_event(list, "ChildrenChanged", "remove", 0, 0,
                     object_value(Node{NodeKind::ListItem, hwnd, 0, generation - 1}));
    const size_t first_new = change.renumbered ? 0 : change.old_count;
    if (change.count > first_new) {
        const auto last = static_cast<ULONG>(change.count - 1);
        object_event(list, "ChildrenChanged", "add", static_cast<int32_t>(last), 0,
                     object_value(Node{NodeKind::ListItem, hwnd, last, generation}));
    }
}

// The indexes come in ascending order, so an unchanged selection compares equal to the one kept.
std::vector<ULONG> selected_lines(const ListBox &box)
{
    std::vector<ULONG> out;
    for (size_t k = 0; k < box.lines.size(); ++k)
        if (box.lines[k].selected) out.push_back(static_cast<ULONG>(k));
    return out;
}

void tell_selection(HWND hwnd)
{
    std::vector<ULONG> now = selected_lines(*listbox_of(hwnd));
    auto [it, added] = seen.selections.try_emplace(hwnd, now);
    if (added || it->second == now) return;
    it->second = std::move(now);
    object_event(Node{NodeKind::Window, hwnd}, "SelectionChanged", "", 0, 0, number_value(0));
}

void look_soon(const std::vector<HWND> &controls)
{
    // New windows are told before activation and focus, so that a client has heard of a window
    // before it becomes active.
    tell_shown();
    tell_active();
    tell_focus();
    tell_checks(controls);
    for (HWND hwnd : controls)
        if (entry_of(hwnd) != nullptr) tell_caret(hwnd);
}

// What was kept of windows that are gone.
template <typename Value> void keep_only(std::map<HWND, Value> &kept, const std::vector<HWND> &controls)
{
    // An entry stays while its window is a listed control or a shown frame. A window that comes
    // back after its entry was dropped counts as new, and its first look is silent.
    std::erase_if(kept, [&](const auto &entry) {
        return std::find(controls.begin(), controls.end(), entry.first) == controls.end() &&
               !is_shown_frame(entry.first);
    });
}

void forget_gone(const std::vector<HWND> &controls)
{
    keep_only(seen.checks, controls);
    keep_only(seen.names, controls);
    keep_only(seen.texts, controls);
    keep_only(seen.carets, controls);
    keep_only(seen.selections, controls);
    // The line counts are kept outside seen, so they have to be trimmed separately.
    forget_lists_but(controls);
}

void look_often(const std::vector<HWND> &controls)
{
    forget_gone(controls);
    tell_names(controls);
    for (HWND hwnd : controls) {
        if (entry_of(hwnd) != nullptr) tell_text(hwnd);
        if (listbox_of(hwnd) != nullptr) {
            tell_lines(hwnd);
            tell_selection(hwnd);
        }
    }
}

} // namespace

void watch_begin()
{
    watching = true;
    seen = Seen{};
    // What shows now is the state clients read, not changes; but the
    // active window and the focus are told, as a window that comes up
    // tells them, so that a reader presents the program once it is there.
    const std::vector<HWND> controls = every_control();
    // Filled before the looks, so tell_shown finds nothing new. The active window and the focus
    // are still empty in the record, which is why they are told.
    seen.shown = children_of(Node{NodeKind::Application});
    look_soon(controls);
    look_often(controls);
}

void watch_end()
{
    watching = false;
    seen = Seen{};
    forget_lists();
}

void watch_changes(bool at_once)
{
    if (!watching) return;
    const Clock::time_point now = Clock::now();
    // After 60 ms only the quick look is due, after 250 ms both are; at_once makes both due
    // whatever the time.
    const bool soon = at_once || now - last_soon >= SOON, often = at_once || now - last_often >= OFTEN;
    // Leaves before every_control, which walks the whole tree, so frequent calls stay cheap.
    if (!soon && !often) return;
    const std::vector<HWND> controls = every_control();
    if (soon) {
        look_soon(controls);
        last_soon = now;
    }
    if (often) {
        look_often(controls);
        last_often = now;
    }
}
