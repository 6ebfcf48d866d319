// org.a11y.atspi.Selection on a list box: which lines are selected, and
// selecting them. A change goes through the queue as the list box's own
// LM_SELECTITEM, so the dialog hears LN_SELECT as after a click.
#include "interfaces.h"
#include "list_watch.h"
#include "listbox.h"
#include "message_boxes.h"
#include "objects.h"
#include "references.h"

namespace {

// The line of the nth selected one, or -1.
LONG nth_selected(const ListBox &box, LONG n)
{
    if (n < 0) return -1;
    for (size_t k = 0; k < box.lines.size(); ++k)
        if (box.lines[k].selected && n-- == 0) return static_cast<LONG>(k);
    return -1;
}

// Clients may send any number, so by_line asks this before it uses one as an index.
bool holds(const ListBox &box, int32_t line) { return line >= 0 && static_cast<size_t>(line) < box.lines.size(); }

// Guards the changes but not the questions: with a message box up or the list disabled, the user
// could not change the selection either.
bool takes_input(HWND list) { return shown_message_box() == nullptr && WinIsWindowEnabled(list); }

// True means that the message was queued. The selection changes when the list box handles it, so a
// client that asks at once may still get the old state.
bool post_select(HWND list, SHORT line, bool select)
{
    return WinPostMsg(list, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(line)), MPFROMSHORT(select ? TRUE : FALSE));
}

int get_count(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *userdata, sd_bus_error *)
{
    // The lookup in objects.cpp has already called is_list for this node, so listbox_of is not
    // nullptr here or in the other handlers.
    const ListBox &box = *listbox_of(node_of(userdata).hwnd);
    int32_t count = 0;
    for (size_t k = 0; k < box.lines.size(); ++k)
        count += box.lines[k].selected ? 1 : 0;
    return sd_bus_message_append(reply, "i", count);
}

int selected_child(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t n = 0;
    int r = sd_bus_message_read(call, "i", &n);
    if (r < 0) return r;
    HWND list = node_of(userdata).hwnd;
    const LONG line = nth_selected(*listbox_of(list), n);
    // A negative n, or one past the last selected line, gets the null reference and no error.
    if (line < 0) return reply_reference(call, std::nullopt);
    // The generation goes into the path, so the reference goes stale once the list's lines are
    // renumbered.
    return reply_reference(call, Node{NodeKind::ListItem, list, static_cast<ULONG>(line), list_generation(list)});
}

// Select, deselect or ask about a line by its index among the children.
enum class Do { Select, Deselect, Ask };

// Shared by three methods. A line outside the list answers false and not an error, and so does a
// change that cannot be made now.
int by_line(sd_bus_message *call, HWND list, Do what)
{
    int32_t line = 0;
    int r = sd_bus_message_read(call, "i", &line);
    if (r < 0) return r;
    const ListBox &box = *listbox_of(list);
    bool answer = false;
    if (holds(box, line)) {
        if (what == Do::Ask)
            answer = box.lines[static_cast<size_t>(line)].selected;
        else
            answer = takes_input(list) && post_select(list, static_cast<SHORT>(line), what == Do::Select);
    }
    return sd_bus_reply_method_return(call, "b", answer);
}

int select_child(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    return by_line(call, node_of(userdata).hwnd, Do::Select);
}

int deselect_child(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    return by_line(call, node_of(userdata).hwnd, Do::Deselect);
}

int is_child_selected(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    return by_line(call, node_of(userdata).hwnd, Do::Ask);
}

int deselect_selected(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t n = 0;
    int r = sd_bus_message_read(call, "i", &n);
    if (r < 0) return r;
    HWND list = node_of(userdata).hwnd;
    const LONG line = nth_selected(*listbox_of(list), n);
    const bool done = line >= 0 && takes_input(list) && post_select(list, static_cast<SHORT>(line), false);
    return sd_bus_reply_method_return(call, "b", done);
}

// The user has no key that selects every line either.
int select_all(sd_bus_message *call, void *, sd_bus_error *) { return sd_bus_reply_method_return(call, "b", false); }

int clear(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    HWND list = node_of(userdata).hwnd;
    // LIT_NONE in place of a line clears the whole selection with one message.
    return sd_bus_reply_method_return(call, "b", takes_input(list) && post_select(list, LIT_NONE, false));
}

// The signatures must agree with what the handlers read and append, since sd-bus checks messages
// against them.
const sd_bus_vtable SELECTION[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("NSelectedChildren", "i", get_count, 0, 0),
    SD_BUS_METHOD("GetSelectedChild", "i", "(so)", selected_child, 0),
    SD_BUS_METHOD("SelectChild", "i", "b", select_child, 0),
    SD_BUS_METHOD("DeselectSelectedChild", "i", "b", deselect_selected, 0),
    SD_BUS_METHOD("IsChildSelected", "i", "b", is_child_selected, 0),
    SD_BUS_METHOD("SelectAll", "", "b", select_all, 0),
    SD_BUS_METHOD("ClearSelection", "", "b", clear, 0),
    SD_BUS_METHOD("DeselectChild", "i", "b", deselect_child, 0),
    SD_BUS_VTABLE_END,
};

// A line's node carries the list's window too, so the kind is tested as well; only the list itself
// offers Selection.
bool is_list(const Node &node) { return node.kind == NodeKind::Window && listbox_of(node.hwnd) != nullptr; }

} // namespace

const Interface selection_interface{"org.a11y.atspi.Selection", SELECTION, is_list};
