// org.a11y.atspi.EditableText: an entry field's text set from the bus. The
// new text goes to the field as WinSetWindowText gives it, so the field
// cuts it to its limit and tells the dialog EN_CHANGE as typing does.
#include "entry.h"
#include "interfaces.h"
#include "objects.h"
#include "shown_text.h"
#include "text_codec.h"
#include "window.h"

namespace {

bool editable(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    return window != nullptr && !(window->style & ES_READONLY) && WinIsWindowEnabled(hwnd);
}

// The field's text with the characters from `from` to `to` replaced by the
// text from the bus; false when that text is not UTF-8 or the field takes
// none. What stays keeps its bytes.
bool replace(HWND hwnd, LONG from, LONG to, std::string_view utf8)
{
    std::string inserted;
    if (!editable(hwnd) || !bytes_of_utf8(utf8, inserted)) return false;
    const ShownText shown = shown_text(hwnd);
    from = shown.clamp(from), to = shown.clamp(to);
    if (from > to) return false;
    const std::string &text = find_window(hwnd)->text;
    const auto begin = static_cast<size_t>(shown.byte_at[static_cast<size_t>(from)]);
    const auto end = static_cast<size_t>(shown.byte_at[static_cast<size_t>(to)]);
    return WinSetWindowText(hwnd, (text.substr(0, begin) + inserted + text.substr(end)).c_str());
}

int set_contents(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    const char *text = nullptr;
    int r = sd_bus_message_read(call, "s", &text);
    if (r < 0) return r;
    return sd_bus_reply_method_return(call, "b", replace(node_of(userdata).hwnd, 0, -1, text));
}

int insert(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t position = 0, length = 0;
    const char *text = nullptr;
    int r = sd_bus_message_read(call, "isi", &position, &text, &length);
    if (r < 0) return r;
    return sd_bus_reply_method_return(call, "b", replace(node_of(userdata).hwnd, position, position, text));
}

int remove(sd_bus_message *call, void *userdata, sd_bus_error *)
{
    int32_t start = 0, end = 0;
    int r = sd_bus_message_read(call, "ii", &start, &end);
    if (r < 0) return r;
    return sd_bus_reply_method_return(call, "b", replace(node_of(userdata).hwnd, start, end, ""));
}

const sd_bus_vtable EDITABLE_TEXT[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("SetTextContents", "s", "b", set_contents, 0),
    SD_BUS_METHOD("InsertText", "isi", "b", insert, 0),
    SD_BUS_METHOD("DeleteText", "ii", "b", remove, 0),
    SD_BUS_VTABLE_END,
};

bool is_entry(const Node &node) { return node.kind == NodeKind::Window && entry_of(node.hwnd) != nullptr; }

} // namespace

const Interface editable_text_interface{"org.a11y.atspi.EditableText", EDITABLE_TEXT, is_entry};
