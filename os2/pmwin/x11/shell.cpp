#include "shells.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cursors.h"
#include "display.h"
#include "frame.h"
#include "handles.h"
#include "icon.h"
#include "paint_window.h"
#include "redraw.h"
#include "remote.h"
#include "visibility.h"
#include "wm_hints.h"
#include "xwindows.h"

namespace {

using Clock = std::chrono::steady_clock;
// The display's pace: what changed reaches the screen at most this often.
constexpr auto FRAME_TIME = std::chrono::milliseconds(16);

// A shell and what the X server was last told about it.
struct Record {
    Shell shell;
    int root_x = 0, root_y = 0;
    LONG cx = 0, cy = 0;
    bool mapped = false;
    bool placed = false;    // given its first place on the screen
    bool iconified = false; // by the window manager
    // The shell's X parent as the events read so far have it: the root, or
    // a window manager's frame, in which a configure event's place is.
    XWindow parent = None;
    std::string title;
    HPOINTER icon = NULLHANDLE;
    Damage damage;
    std::set<HWND> pending; // painted since the last drawing
    // Places asked of the server whose answer has not come yet: until it
    // has, a reported place is an old one, not the user's doing.
    int configures_asked = 0;
    Clock::time_point asked_at;
};

// A window manager may answer a request otherwise or not at all; after this
// long without an answer, what the server reports holds again.
constexpr auto ANSWER_TIME = std::chrono::milliseconds(500);

std::map<HWND, std::unique_ptr<Record>> records;
Clock::time_point last_flush;
// Asked when the driver opens and whenever a frame is minimised.
bool window_manager = false;

bool ask_for_window_manager()
{
    const XHost &host = x_host();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool runs = XGetWindowProperty(host.display, host.root, x_atom("_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW,
                                   &type, &format, &count, &after, &data) == Success &&
                count == 1;
    if (data != nullptr) XFree(data);
    return runs;
}

// What a new back buffer shows until its windows paint: the dialog's grey.
unsigned long blank_pixel()
{
    static unsigned long pixel = [] {
        const XHost &host = x_host();
        XColor colour{};
        if (XParseColor(host.display, host.colormap, "#d4d0c8", &colour) &&
            XAllocColor(host.display, host.colormap, &colour))
            return colour.pixel;
        return WhitePixel(host.display, host.screen);
    }();
    return pixel;
}

Record *record_of(HWND hwnd)
{
    auto found = records.find(hwnd);
    return found == records.end() ? nullptr : found->second.get();
}

Record *record_of(const Shell &shell) { return record_of(shell.hwnd); }

bool is_pulldown_window(const Window &window) { return window.kind == WindowKind::Menu; }

bool minimized_here(const Window &window) { return (window.style & WS_MINIMIZED) && !window_manager_runs(); }

// Where and how large the shell is on the root: the window's place, or the
// minimised view in the bottom-left corner.
struct Place {
    int x, y;
    LONG cx, cy;
};

Place wanted_place(const Window &window)
{
    if (minimized_here(window)) {
        SIZEL view = minimized_view_size();
        return Place{0, root_top_of(0, view.cy), view.cx, view.cy};
    }
    return Place{static_cast<int>(window.x), root_top_of(window.y, window.cy), window.cx, window.cy};
}

void make_buffer(Record &record, LONG cx, LONG cy)
{
    Shell &shell = record.shell;
    const XHost &host = x_host();
    if (shell.buffer != None) XFreePixmap(host.display, shell.buffer);
    shell.cx = std::max<LONG>(cx, 1);
    shell.cy = std::max<LONG>(cy, 1);
    shell.buffer = XCreatePixmap(host.display, shell.xwin, static_cast<unsigned>(shell.cx),
                                 static_cast<unsigned>(shell.cy), static_cast<unsigned>(host.depth));
    XSetForeground(host.display, shell.gc, blank_pixel());
    XFillRectangle(host.display, shell.buffer, shell.gc, 0, 0, static_cast<unsigned>(shell.cx),
                   static_cast<unsigned>(shell.cy));
    if (shell.draw == nullptr)
        shell.draw = XftDrawCreate(host.display, shell.buffer, host.visual, host.colormap);
    else
        XftDrawChange(shell.draw, shell.buffer);
    record.damage.add(0, 0, static_cast<int>(shell.cx), static_cast<int>(shell.cy));
}

// A frame that would not show whole goes to the middle of the screen.
void first_place(HWND hwnd, const Window &window)
{
    const XHost &host = x_host();
    bool fits =
        window.x >= 0 && window.y >= 0 && window.x + window.cx <= host.root_cx && window.y + window.cy <= host.root_cy;
    if (fits || window.kind != WindowKind::Frame) return;
    LONG x = std::max<LONG>((host.root_cx - window.cx) / 2, 0);
    LONG y = std::max<LONG>((host.root_cy - window.cy) / 2, 0);
    WinSetWindowPos(hwnd, NULLHANDLE, static_cast<SHORT>(x), static_cast<SHORT>(y), 0, 0, SWP_MOVE);
}

void follow_place(Record &record, const Window &window)
{
    Place want = wanted_place(window);
    if (want.x == record.root_x && want.y == record.root_y && want.cx == record.cx && want.cy == record.cy) return;
    bool sized = want.cx != record.cx || want.cy != record.cy;
    ++record.configures_asked;
    record.asked_at = Clock::now();
    XMoveResizeWindow(x_display(), record.shell.xwin, want.x, want.y, static_cast<unsigned>(std::max<LONG>(want.cx, 1)),
                      static_cast<unsigned>(std::max<LONG>(want.cy, 1)));
    record.root_x = want.x;
    record.root_y = want.y;
    record.cx = want.cx;
    record.cy = want.cy;
    if (sized) {
        make_buffer(record, want.cx, want.cy);
        set_size_hints(record.shell.xwin, window, want.cx, want.cy);
        WinInvalidateRect(window.hwnd, nullptr, TRUE);
    }
}

// The title and icon the window manager shows, when they changed.
void follow_names(Record &record, const Window &window)
{
    if (record.title != window.text) {
        record.title = window.text;
        set_title(record.shell.xwin, record.title);
    }
    const Frame *frame = frame_of(window.hwnd);
    if (frame != nullptr && frame->icon != record.icon) {
        record.icon = frame->icon;
        set_shell_icon(record.shell.xwin, record.icon);
    }
}

void paint_tree(const Window &window, const std::set<HWND> &wanted, Record &record)
{
    if (!(window.style & WS_VISIBLE)) return;
    if (wanted.count(window.hwnd) != 0) {
        paint_window(window.hwnd);
        POINTL at = origin_in_shell(window.hwnd);
        record.damage.add(static_cast<int>(at.x), static_cast<int>(record.shell.cy - at.y - window.cy),
                          static_cast<int>(window.cx), static_cast<int>(window.cy));
    }
    // Bottom-most first, so what lies on top is drawn last.
    for (auto child = window.children.rbegin(); child != window.children.rend(); ++child)
        if (const Window *c = find_window(*child)) paint_tree(*c, wanted, record);
}

void draw_record(Record &record)
{
    if (record.pending.empty()) return;
    const Window *window = find_window(record.shell.hwnd);
    std::set<HWND> wanted = windows_to_draw(record.pending);
    record.pending.clear();
    if (window != nullptr) paint_tree(*window, wanted, record);
}

void show_damage(Record &record)
{
    Damage &d = record.damage;
    if (!d.any || !record.mapped) return;
    const Shell &shell = record.shell;
    XCopyArea(x_display(), shell.buffer, shell.xwin, shell.gc, d.left, d.top, static_cast<unsigned>(d.right - d.left),
              static_cast<unsigned>(d.bottom - d.top), d.left, d.top);
    d = Damage{};
}

// Until the answer to a place asked of the server has come, a reported
// place is an old one, not the user's doing.
bool answer_awaited(Record &record)
{
    if (record.configures_asked > 0 && Clock::now() - record.asked_at < ANSWER_TIME) return true;
    record.configures_asked = 0;
    return false;
}

// The server tells where the shell is and how large (the window manager or
// the user moved or sized it): the core's frame follows, within its least
// size, and a size it refuses goes back to the server.
void follow_server(Record &record, int x, int y, LONG cx, LONG cy)
{
    const Window *window = find_window(record.shell.hwnd);
    if (window == nullptr) return;
    bool sized = cx != record.cx || cy != record.cy;
    record.root_x = x;
    record.root_y = y;
    record.cx = cx;
    record.cy = cy;
    if (minimized_here(*window)) return;
    HWND hwnd = record.shell.hwnd;
    if (sized) make_buffer(record, cx, cy);
    // Smaller than the frame may be, it is given back its least size with
    // its top-left corner kept, as X keeps it.
    POINTL least = frame_min_track_size(*window);
    cx = std::max(cx, least.x);
    cy = std::max(cy, least.y);
    LONG desktop_y = root_top_of(y, cy);
    if (x != window->x || desktop_y != window->y || cx != window->cx || cy != window->cy)
        WinSetWindowPos(hwnd, NULLHANDLE, static_cast<SHORT>(x), static_cast<SHORT>(desktop_y), static_cast<SHORT>(cx),
                        static_cast<SHORT>(cy), SWP_MOVE | SWP_SIZE);
    window = find_window(hwnd);
    if (window == nullptr) return;
    follow_place(record, *window);
    if (sized) WinInvalidateRect(hwnd, nullptr, TRUE);
}

// The shell's place on the root as the server has it now, at a size an
// event told or the one known.
void follow_server_asked(Record &record, LONG cx, LONG cy)
{
    int x = 0, y = 0;
    XWindow child = None;
    if (XTranslateCoordinates(x_display(), record.shell.xwin, x_host().root, 0, 0, &x, &y, &child))
        follow_server(record, x, y, cx, cy);
}

void focus_shell(const Shell &shell)
{
    const Record *record = record_of(shell.hwnd);
    if (record == nullptr || !record->mapped) return;
    XSetInputFocus(x_display(), shell.xwin, RevertToParent, CurrentTime);
}

} // namespace

Shell *shell_of(HWND hwnd)
{
    Record *record = record_of(hwnd);
    return record != nullptr ? &record->shell : nullptr;
}

Shell *shell_holding(HWND hwnd)
{
    for (const Window *w = find_window(hwnd); w != nullptr; w = find_window(w->parent))
        if (is_top_level(*w)) return shell_of(w->hwnd);
    return nullptr;
}

Shell *shell_by_xwin(XWindow xwin)
{
    for (auto &[hwnd, record] : records)
        if (record->shell.xwin == xwin) return &record->shell;
    return nullptr;
}

POINTL origin_in_shell(HWND hwnd)
{
    POINTL at{0, 0};
    for (const Window *w = find_window(hwnd); w != nullptr && !is_top_level(*w); w = find_window(w->parent)) {
        at.x += w->x;
        at.y += w->y;
    }
    return at;
}

void shell_create(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr || records.count(hwnd) != 0) return;
    const XHost &host = x_host();
    auto record = std::make_unique<Record>();
    Shell &shell = record->shell;
    shell.hwnd = hwnd;
    Place place = wanted_place(*window);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.bit_gravity = NorthWestGravity;
    attributes.override_redirect = is_pulldown_window(*window) ? True : False;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                            StructureNotifyMask | FocusChangeMask | PropertyChangeMask;
    shell.xwin =
        XCreateWindow(host.display, host.root, place.x, place.y, static_cast<unsigned>(std::max<LONG>(place.cx, 1)),
                      static_cast<unsigned>(std::max<LONG>(place.cy, 1)), 0, host.depth, InputOutput, host.visual,
                      CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWEventMask, &attributes);
    shell.gc = XCreateGC(host.display, shell.xwin, 0, nullptr);
    dress_with_pointer(shell.xwin);
    record->root_x = place.x;
    record->root_y = place.y;
    record->parent = host.root;
    record->cx = place.cx;
    record->cy = place.cy;
    make_buffer(*record, place.cx, place.cy);
    remote_mark(shell.xwin, true);
    if (!is_pulldown_window(*window)) {
        set_window_manager_hints(shell.xwin, *window, place.cx, place.cy);
        follow_names(*record, *window);
    }
    records.emplace(hwnd, std::move(record));
}

void shell_destroy(HWND hwnd)
{
    struct FocusActiveAfter {
        ~FocusActiveAfter()
        {
            // The keyboard goes where the core's active window is now.
            if (Shell *active = shell_of(WinQueryActiveWindow(HWND_DESKTOP, FALSE))) focus_shell(*active);
        }
    } focus_after;
    auto found = records.find(hwnd);
    if (found == records.end()) return;
    Shell &shell = found->second->shell;
    Display *display = x_display();
    forget_xwindows(hwnd);
    if (shell.draw != nullptr) XftDrawDestroy(shell.draw);
    XFreePixmap(display, shell.buffer);
    XFreeGC(display, shell.gc);
    XDestroyWindow(display, shell.xwin);
    records.erase(found);
}

void shell_show(HWND hwnd, bool visible)
{
    Record *record = record_of(hwnd);
    const Window *window = find_window(hwnd);
    if (record == nullptr || window == nullptr) return;
    if (visible && !record->placed) {
        record->placed = true;
        first_place(hwnd, *window);
        // A dialog's least size is known once its controls are made.
        set_size_hints(record->shell.xwin, *window, window->cx, window->cy);
    }
    if (visible) {
        follow_place(*record, *window);
        sync_xwindows(hwnd, record->shell.xwin, record->cx, record->cy);
        XMapRaised(x_display(), record->shell.xwin);
    } else {
        XUnmapWindow(x_display(), record->shell.xwin);
        record->mapped = false;
    }
}

void shell_moved(HWND hwnd)
{
    Record *record = record_of(hwnd);
    const Window *window = find_window(hwnd);
    if (record == nullptr || window == nullptr) return;
    bool minimized = (window->style & WS_MINIMIZED) != 0;
    if (minimized) window_manager = ask_for_window_manager();
    if (window_manager_runs()) {
        if (minimized && !record->iconified) {
            record->iconified = true;
            XIconifyWindow(x_display(), record->shell.xwin, x_host().screen);
        } else if (!minimized && record->iconified) {
            record->iconified = false;
            XMapRaised(x_display(), record->shell.xwin);
        }
    }
    follow_place(*record, *window);
}

void shells_close()
{
    while (!records.empty())
        shell_destroy(records.begin()->first);
}

void shell_configured(Shell &shell, const XConfigureEvent &event)
{
    Record *record = record_of(shell);
    if (record == nullptr) return;
    if (!event.send_event && record->configures_asked > 0) --record->configures_asked;
    if (answer_awaited(*record)) return;
    // A sent event tells the place on the root, and so does the server's own
    // while the root is the parent; inside a window manager's frame only
    // asking does.
    if (event.send_event || record->parent == x_host().root)
        follow_server(*record, event.x, event.y, event.width, event.height);
    else
        follow_server_asked(*record, event.width, event.height);
}

void shell_reparented(Shell &shell, const XReparentEvent &event)
{
    Record *record = record_of(shell);
    if (record == nullptr) return;
    record->parent = event.parent;
    if (!answer_awaited(*record)) follow_server_asked(*record, record->cx, record->cy);
}

void shell_pointed(Shell &shell, int root_x, int root_y)
{
    Record *record = record_of(shell);
    if (record == nullptr || answer_awaited(*record)) return;
    if (root_x != record->root_x || root_y != record->root_y)
        follow_server(*record, root_x, root_y, record->cx, record->cy);
}

void shell_mapped(Shell &shell, bool mapped)
{
    Record *record = record_of(shell);
    const Window *window = find_window(shell.hwnd);
    if (record == nullptr || window == nullptr) return;
    record->mapped = mapped;
    if (mapped) {
        // A window manager places its frame before it maps the shell, and
        // may say nothing of it.
        if (!answer_awaited(*record)) follow_server_asked(*record, record->cx, record->cy);
        record->damage.add(0, 0, static_cast<int>(shell.cx), static_cast<int>(shell.cy));
        if (WinQueryActiveWindow(HWND_DESKTOP, FALSE) == shell.hwnd) focus_shell(shell);
        // Back from the window manager's icon.
        if (record->iconified) {
            record->iconified = false;
            WinSetWindowPos(shell.hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE);
        }
        return;
    }
    // The window manager took it away as an icon.
    if (window_manager_runs() && (window->style & WS_VISIBLE) && !(window->style & WS_MINIMIZED) &&
        !is_pulldown_window(*window)) {
        record->iconified = true;
        WinSetWindowPos(shell.hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
    }
}

void shell_exposed(Shell &shell, const XExposeEvent &event)
{
    Record *record = record_of(shell);
    if (record == nullptr) return;
    record->mapped = true;
    record->damage.add(event.x, event.y, event.width, event.height);
}

void note_painted(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    for (const Window *w = window; w != nullptr; w = find_window(w->parent)) {
        if (!is_top_level(*w)) continue;
        if (Record *record = record_of(w->hwnd)) record->pending.insert(hwnd);
        return;
    }
}

void draw_pending()
{
    for (auto &[hwnd, record] : records)
        draw_record(*record);
}

void shells_flush(bool force)
{
    Clock::time_point now = Clock::now();
    if (!force && now - last_flush < FRAME_TIME) return;
    last_flush = now;
    for (auto &[hwnd, record] : records) {
        const Window *window = find_window(hwnd);
        if (window == nullptr) continue;
        if (!is_pulldown_window(*window)) follow_names(*record, *window);
        sync_xwindows(hwnd, record->shell.xwin, record->cx, record->cy);
        draw_record(*record);
        show_damage(*record);
    }
    XFlush(x_display());
}

void shell_damage(Shell &shell, LONG x, LONG y, LONG cx, LONG cy)
{
    if (Record *record = record_of(shell))
        record->damage.add(static_cast<int>(x), static_cast<int>(y), static_cast<int>(cx), static_cast<int>(cy));
}

bool window_manager_runs() { return window_manager; }

void shells_open()
{
    window_manager = ask_for_window_manager();
    remote_set_place_own_windows([] { shells_flush(true); });
}

std::vector<XWindow> shell_xwindows()
{
    std::vector<XWindow> xwins;
    for (auto &[hwnd, record] : records)
        xwins.push_back(record->shell.xwin);
    return xwins;
}
