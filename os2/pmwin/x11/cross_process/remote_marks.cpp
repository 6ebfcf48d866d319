#include "remote_marks.h"

#include <unistd.h>

#include "display.h"
#include "remote.h"

namespace {

// CARDINAL[2]: the process id, then 1 for a shell and 0 for a window.
constexpr const char *MARK_PROPERTY = "_PMWIN_WINDOW";
constexpr long MARK_ITEMS = 2;

} // namespace

void remote_mark(XWindow xid, bool shell)
{
    long values[MARK_ITEMS] = {static_cast<long>(getpid()), shell ? 1 : 0};
    XChangeProperty(x_display(), xid, x_atom(MARK_PROPERTY), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(values), MARK_ITEMS);
}

Mark read_mark(XWindow xid)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    // A window that is gone fails the request; the reply tells so without
    // trapping the error.
    int status = XGetWindowProperty(x_display(), xid, x_atom(MARK_PROPERTY), 0, MARK_ITEMS, False, XA_CARDINAL, &type,
                                    &format, &items, &after, &data);
    if (status != Success) return Mark{};
    Mark mark{MarkKind::Foreign, 0};
    if (type == XA_CARDINAL && format == 32 && items == MARK_ITEMS) {
        // Xlib hands format-32 items over as longs.
        const long *values = reinterpret_cast<const long *>(data);
        mark = Mark{values[1] != 0 ? MarkKind::Shell : MarkKind::Window, static_cast<PID>(values[0])};
    }
    if (data != nullptr) XFree(data);
    return mark;
}
