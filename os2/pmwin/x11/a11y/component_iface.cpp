// org.a11y.atspi.Component: where a window or a line of a list shows, and
// the keyboard given to it.
#include "accessible_tree.h"
#include "extents.h"
#include "interfaces.h"
#include "objects.h"
#include "references.h"
#include "reply.h"

namespace {

// AT-SPI's ComponentLayer.
constexpr uint32_t LAYER_WIDGET = 3, LAYER_WINDOW = 7;

// Values above 2 are refused before the cast, so coords only ever holds one of the three that
// Coords declares; on failure it is left as it was.
bool read_coords(sd_bus_message *call, Coords &coords)
{
    uint32_t type = 0;
    if (sd_bus_message_read(call, "u", &type) < 0 || type > 2) return false;
    coords = static_cast<Coords>(type);
    return true;
}

int extents(sd_bus_message *call, void *userdata, sd_bus_error *error)
{
    Coords coords{};
    // sd_bus_error_set returns a negative errno, and returning that from the handler makes sd-bus
    // send the caller an error reply.
    if (!read_coords(call, coords)) return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "bad coordinate type");
    const Extents e = extents_of(node_of(userdata), coords);
    return sd_bus_reply_method_return(call, "(iiii)", e.x, e.y, e.cx, e.cy);
}

int position(sd_bus_message *call, void *userdata, sd_bus_error *error)
{
    Coords coords{};
    if (!read_coords(call, coords)) return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "bad coordinate type");
    const Extents e = extents_of(node_of(userdata), coords);
    return sd_bus_reply_method_return(call, "ii", e.x, e.y);
}

int size(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    // The choice of coordinates moves only the corner, not the size, so Screen serves here and
    // spares looking up the frame.
    const Extents e = extents_of(node_of(userdata), Coords::Screen);
    return sd_bus_reply_method_return(call, "ii", e.cx, e.cy);
}

int contains(sd_bus_message *call, void *userdata, sd_bus_error *error)
{
    int32_t x = 0, y = 0;
    uint32_t type = 0;
    if (sd_bus_message_read(call, "iiu", &x, &y, &type) < 0 || type > 2)
        return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "bad point");
    const Extents e = extents_of(node_of(userdata), static_cast<Coords>(type));
    // The left and top edges belong to the rectangle, the right and bottom ones do not: with x 10
    // and width 5, points 10 to 14 are inside and 15 is not. An empty rectangle therefore contains
    // no point.
    const bool inside = x >= e.x && y >= e.y && x < e.x + e.cx && y < e.y + e.cy;
    return sd_bus_reply_method_return(call, "b", inside);
}

// Readers find what lies under a point by walking the tree themselves.
int accessible_at_point(sd_bus_message *call, void *, sd_bus_error *error)
{
    int32_t x = 0, y = 0;
    uint32_t type = 0;
    // The arguments are read only to turn away a malformed call; the answer does not depend on
    // them.
    if (sd_bus_message_read(call, "iiu", &x, &y, &type) < 0)
        return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "bad point");
    return reply_reference(call, std::nullopt);
}

int layer(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    const Node &node = node_of(userdata);
    // Only a shown top-level frame is on the window layer; controls, group boxes and the lines of
    // a list are widgets.
    const bool window = node.kind == NodeKind::Window && is_shown_frame(node.hwnd);
    return sd_bus_reply_method_return(call, "u", window ? LAYER_WINDOW : LAYER_WIDGET);
}

int mdi_z_order(sd_bus_message *call, void *, sd_bus_error *) { return sd_bus_reply_method_return(call, "n", 0); }

// The value must stay a double literal: "d" makes sd-bus fetch a double from the variable
// arguments, and a plain 1 would be passed as an int.
int alpha(sd_bus_message *call, void *, sd_bus_error *) { return sd_bus_reply_method_return(call, "d", 1.0); }

// As a click gives it the keyboard: a control that takes input.
int grab_focus(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    const Node &node = node_of(userdata);
    const Window *window = node.kind == NodeKind::Window ? find_window(node.hwnd) : nullptr;
    bool done = false;
    // Frames fail is_control, and a static takes no input, so both answer false, as does a
    // disabled control. A refusal is an ordinary reply with false and not a bus error.
    if (window != nullptr && is_control(node.hwnd) && window->kind != WindowKind::Static &&
        WinIsWindowEnabled(node.hwnd))
        done = WinSetFocus(HWND_DESKTOP, node.hwnd);
    return sd_bus_reply_method_return(call, "b", done);
}

// Each signature here must match what its handler reads and appends, since the compiler checks
// neither against the other.
const sd_bus_vtable COMPONENT[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Contains", "iiu", "b", contains, 0),
    SD_BUS_METHOD("GetAccessibleAtPoint", "iiu", "(so)", accessible_at_point, 0),
    SD_BUS_METHOD("GetExtents", "u", "(iiii)", extents, 0),
    SD_BUS_METHOD("GetPosition", "u", "ii", position, 0),
    SD_BUS_METHOD("GetSize", "", "ii", size, 0),
    SD_BUS_METHOD("GetLayer", "", "u", layer, 0),
    SD_BUS_METHOD("GetMDIZOrder", "", "n", mdi_z_order, 0),
    SD_BUS_METHOD("GrabFocus", "", "b", grab_focus, 0),
    SD_BUS_METHOD("GetAlpha", "", "d", alpha, 0),
    SD_BUS_VTABLE_END,
};

// The program's root and the message box's nodes are left out, as extents_of has only an empty
// rectangle for them.
bool on_screen(const Node &node) { return node.kind == NodeKind::Window || node.kind == NodeKind::ListItem; }

} // namespace

const Interface component_interface{"org.a11y.atspi.Component", COMPONENT, on_screen};
