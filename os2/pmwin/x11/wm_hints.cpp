/*
 * Writes the properties by which an X window tells the window manager how to treat it.
 * set_window_manager_hints gives the full set for a shell: it looks up the owner's shell, hands
 * that shell's X window to set_own_frame_hints, then adds the class and the size hints. The size
 * functions end in write_size_hints, and the properties made of longs go through set_cardinals.
 * is_close_request recognises the message that the WM_DELETE_WINDOW protocol set here asks for.
 */
#include "wm_hints.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "display.h"
#include "frame.h"
#include "shell.h"

namespace {

// The window manager's "Motif" hints: flags, functions, decorations, input
// mode, status. Only the decorations are given: none.
constexpr long MWM_HINTS_DECORATIONS = 1L << 1;

void set_cardinals(XWindow xwin, const char *name, Atom type, const long *values, int count)
{
    // Xlib takes format 32 data as an array of C longs even where a long has 64 bits, so the
    // values must not be passed as 32-bit integers.
    XChangeProperty(x_display(), xwin, x_atom(name), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(values), count);
}

// The layer places its windows itself; a fixed window keeps its size, a
// sizing one is never made smaller than its least size.
void write_size_hints(XWindow xwin, bool fixed, LONG cx, LONG cy)
{
    XSizeHints *hints = XAllocSizeHints();
    // Without memory the window simply goes without new size hints.
    if (hints == nullptr) return;
    hints->flags = USPosition | PPosition | PMinSize;
    hints->min_width = static_cast<int>(cx);
    hints->min_height = static_cast<int>(cy);
    // Equal least and greatest sizes fix the window: 300 by 200 is written as both minimum and
    // maximum.
    if (fixed) {
        hints->flags |= PMaxSize;
        hints->max_width = static_cast<int>(cx);
        hints->max_height = static_cast<int>(cy);
    }
    XSetWMNormalHints(x_display(), xwin, hints);
    XFree(hints);
}

} // namespace

void set_own_frame_hints(XWindow xwin, XWindow above)
{
    Display *display = x_display();
    Atom delete_window = x_atom("WM_DELETE_WINDOW");
    XSetWMProtocols(display, xwin, &delete_window, 1);
    const long motif[5] = {MWM_HINTS_DECORATIONS, 0, 0, 0, 0};
    set_cardinals(xwin, "_MOTIF_WM_HINTS", x_atom("_MOTIF_WM_HINTS"), motif, 5);
    const long pid[1] = {static_cast<long>(getpid())};
    set_cardinals(xwin, "_NET_WM_PID", XA_CARDINAL, pid, 1);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, xwin, &hints);
    // With None nothing is written, so a transient hint set earlier would stay.
    if (above != None) XSetTransientForHint(display, xwin, above);
}

void set_window_manager_hints(XWindow xwin, const Window &window, LONG cx, LONG cy)
{
    // A window owned by another top-level window stays above it.
    const Window *owner = find_window(window.owner);
    const Shell *owner_shell = owner != nullptr ? shell_holding(owner->hwnd) : nullptr;
    set_own_frame_hints(xwin, owner_shell != nullptr ? owner_shell->xwin : None);

    XClassHint class_hint{};
    std::string name = program_invocation_short_name;
    // The class is the program's name with its first letter raised: "clock" gives the name "clock"
    // and the class "Clock". Both strings must live until XSetClassHint returns, as class_hint
    // only points into them.
    std::string class_name = name;
    if (!class_name.empty()) class_name[0] = static_cast<char>(toupper(static_cast<unsigned char>(class_name[0])));
    class_hint.res_name = name.data();
    class_hint.res_class = class_name.data();
    XSetClassHint(x_display(), xwin, &class_hint);

    set_size_hints(xwin, window, cx, cy);
}

void set_size_hints(XWindow xwin, const Window &window, LONG cx, LONG cy)
{
    if (!(window.style & FS_SIZEBORDER)) {
        write_size_hints(xwin, true, cx, cy);
        return;
    }
    // X windows cannot be empty.
    POINTL least = frame_min_track_size(window);
    write_size_hints(xwin, false, std::max<LONG>(least.x, 1), std::max<LONG>(least.y, 1));
}

void set_fixed_size(XWindow xwin, LONG cx, LONG cy) { write_size_hints(xwin, true, cx, cy); }

void set_modal_dialog_type(XWindow xwin)
{
    const long type[1] = {static_cast<long>(x_atom("_NET_WM_WINDOW_TYPE_DIALOG"))};
    set_cardinals(xwin, "_NET_WM_WINDOW_TYPE", XA_ATOM, type, 1);
    // The property is replaced as a whole, so any other state it held is lost.
    const long state[1] = {static_cast<long>(x_atom("_NET_WM_STATE_MODAL"))};
    set_cardinals(xwin, "_NET_WM_STATE", XA_ATOM, state, 1);
}

void set_title(XWindow xwin, const std::string &title)
{
    // The program's texts are single bytes; only ASCII is sure to read alike.
    std::string shown = title;
    // Each byte outside 0x20 to 0x7F becomes one '?', so the length stays the same. What is left
    // is ASCII, which is also valid UTF-8, so the same bytes serve both properties below.
    for (char &c : shown)
        if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
    Display *display = x_display();
    XStoreName(display, xwin, shown.c_str());
    XChangeProperty(display, xwin, x_atom("_NET_WM_NAME"), x_atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(shown.data()), static_cast<int>(shown.size()));
}

bool is_close_request(const XClientMessageEvent &event)
{
    // Other protocols arrive under the same message type, so the first data item must be compared
    // too.
    return event.message_type == x_atom("WM_PROTOCOLS") &&
           static_cast<Atom>(event.data.l[0]) == x_atom("WM_DELETE_WINDOW");
}
