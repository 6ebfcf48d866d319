#include "wm_hints.h"

#include <unistd.h>

#include <cerrno>

#include "display.h"
#include "shell.h"

namespace {

// The window manager's "Motif" hints: flags, functions, decorations, input
// mode, status. Only the decorations are given: none.
constexpr long MWM_HINTS_DECORATIONS = 1L << 1;

void set_cardinals(XWindow xwin, const char *name, Atom type, const long *values, int count)
{
    XChangeProperty(x_display(), xwin, x_atom(name), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(values), count);
}

}  // namespace

void set_window_manager_hints(XWindow xwin, const Window &window, LONG cx, LONG cy)
{
    Display *display = x_display();
    Atom delete_window = x_atom("WM_DELETE_WINDOW");
    XSetWMProtocols(display, xwin, &delete_window, 1);

    const long motif[5] = {MWM_HINTS_DECORATIONS, 0, 0, 0, 0};
    set_cardinals(xwin, "_MOTIF_WM_HINTS", x_atom("_MOTIF_WM_HINTS"), motif, 5);
    const long pid[1] = {static_cast<long>(getpid())};
    set_cardinals(xwin, "_NET_WM_PID", XA_CARDINAL, pid, 1);

    XClassHint class_hint{};
    std::string name = program_invocation_short_name;
    std::string class_name = name;
    if (!class_name.empty()) class_name[0] = static_cast<char>(toupper(static_cast<unsigned char>(class_name[0])));
    class_hint.res_name = name.data();
    class_hint.res_class = class_name.data();
    XSetClassHint(display, xwin, &class_hint);

    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, xwin, &hints);

    // A window owned by another top-level window stays above it.
    const Window *owner = find_window(window.owner);
    if (owner != nullptr)
        if (Shell *owner_shell = shell_holding(owner->hwnd)) XSetTransientForHint(display, xwin, owner_shell->xwin);

    set_size_hints(xwin, window, cx, cy);
}

void set_size_hints(XWindow xwin, const Window &window, LONG cx, LONG cy)
{
    XSizeHints *hints = XAllocSizeHints();
    if (hints == nullptr) return;
    // The layer places its windows itself.
    hints->flags = USPosition | PPosition;
    if (!(window.style & FS_SIZEBORDER)) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = static_cast<int>(cx);
        hints->min_height = hints->max_height = static_cast<int>(cy);
    }
    XSetWMNormalHints(x_display(), xwin, hints);
    XFree(hints);
}

void set_title(XWindow xwin, const std::string &title)
{
    // The program's texts are single bytes; only ASCII is sure to read alike.
    std::string shown = title;
    for (char &c : shown)
        if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
    Display *display = x_display();
    XStoreName(display, xwin, shown.c_str());
    XChangeProperty(display, xwin, x_atom("_NET_WM_NAME"), x_atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(shown.data()), static_cast<int>(shown.size()));
}
