// org.a11y.atspi.Action: pressing a push button, check box or radio button,
// or a message box's OK, as a click does.
#include "interfaces.h"
#include "message_boxes.h"
#include "node_description.h"
#include "objects.h"
#include "reply.h"

namespace {

constexpr const char *CLICK = "click";

bool read_index(sd_bus_message *call, sd_bus_error *error)
{
    int32_t index = -1;
    if (sd_bus_message_read(call, "i", &index) >= 0 && index == 0) return true;
    sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "no action of that number");
    return false;
}

int get_count(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *, sd_bus_error *)
{
    return sd_bus_message_append(reply, "i", 1);
}

int name(sd_bus_message *call, void *, sd_bus_error *error)
{
    if (!read_index(call, error)) return -EINVAL;
    return sd_bus_reply_method_return(call, "s", CLICK);
}

int empty(sd_bus_message *call, void *, sd_bus_error *error)
{
    if (!read_index(call, error)) return -EINVAL;
    return sd_bus_reply_method_return(call, "s", "");
}

int actions(sd_bus_message *call, void *, sd_bus_error *)
{
    return sd_bus_reply_method_return(call, "a(sss)", 1, CLICK, "", "");
}

// The click goes through the queue as the button's own BM_CLICK, so the
// dialog hears of it as of a click with the mouse, after this answer.
int act(sd_bus_message *call, void *userdata, sd_bus_error *error)
{
    if (!read_index(call, error)) return -EINVAL;
    const Node &node = node_of(userdata);
    bool done = false;
    if (node.kind == NodeKind::MessageOk)
        done = press_message_box_ok(node.number);
    else if (shown_message_box() == nullptr && WinIsWindowEnabled(node.hwnd) && WinIsWindowVisible(node.hwnd))
        done = WinPostMsg(node.hwnd, BM_CLICK, MPVOID(), MPVOID());
    return sd_bus_reply_method_return(call, "b", done);
}

const sd_bus_vtable ACTION[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("NActions", "i", get_count, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("GetDescription", "i", "s", empty, 0),
    SD_BUS_METHOD("GetName", "i", "s", name, 0),
    SD_BUS_METHOD("GetLocalizedName", "i", "s", name, 0),
    SD_BUS_METHOD("GetKeyBinding", "i", "s", empty, 0),
    SD_BUS_METHOD("GetActions", "", "a(sss)", actions, 0),
    SD_BUS_METHOD("DoAction", "i", "b", act, 0),
    SD_BUS_VTABLE_END,
};

bool pressable(const Node &node)
{
    return node.kind == NodeKind::MessageOk ||
           (node.kind == NodeKind::Window && button_type(node.hwnd) != ButtonType::None);
}

} // namespace

const Interface action_interface{"org.a11y.atspi.Action", ACTION, pressable};
