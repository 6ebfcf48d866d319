// Watches the search dialog's status line on an X display, from outside the
// program, for bench/drivers.sh:
//
//   x11_status_watch calibrate DISPLAY PID FILE TEXT
//       waits until the status line of process PID's dialog shows TEXT (its
//       dark pixels span as wide as TEXT's ink in the dialog font) and then
//       stays still for a second, and keeps that picture in FILE;
//   x11_status_watch await DISPLAY PID FILE
//       waits until the status line shows exactly the picture in FILE;
//   x11_status_watch start DISPLAY PROGRAM [ARGUMENT...]
//       starts the program (with this environment) once the watch itself is
//       ready, waits until its dialog shows painted (its list box white),
//       prints the milliseconds that took and ends the program.
//
// Each ends with status 0 when seen, 1 when not within two minutes or when
// the program has ended. The status line is found as the search dialog's
// template puts it, in the dialog font's units, from the place of the list
// box's X window.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Only keeps a broken run from hanging the benchmark.
constexpr auto LIMIT = std::chrono::minutes(2);
// Often enough that the time measured is the program's, seldom enough that
// the X server keeps serving the program first.
constexpr auto POLL = std::chrono::milliseconds(2);
constexpr auto STILL = std::chrono::seconds(1);
// Anti-aliased edges may fall on either side of the darkness threshold.
constexpr int INK_SLACK = 2;
constexpr int DARK = 100;

// The template's places in dialog units: the list box (11, 53, height 60)
// and the status line (10, 127, 282 by 8). The program gives the list box
// the frame's width less 60 pixels.
constexpr int LIST_X = 11, LIST_Y = 53, LIST_CY = 60, LIST_MARGIN = 60;
constexpr int STATUS_X = 10, STATUS_Y = 127, STATUS_CX = 282, STATUS_CY = 8;
constexpr int DIALOG_CX = 338;
const char *const DIALOG_FONT = "sans-serif:size=9";

struct Rect {
    int x = 0, y = 0, cx = 0, cy = 0;
};

Display *display = nullptr;

int ignore_errors(Display *, XErrorEvent *) { return 0; }

bool alive(pid_t pid) { return kill(pid, 0) == 0; }

std::optional<pid_t> owner(::Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::optional<pid_t> pid;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        count == 1 && format == 32)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long *>(data));
    if (data != nullptr) XFree(data);
    return pid;
}

::Window dialog_of(pid_t pid)
{
    ::Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return None;
    ::Window found = None;
    for (unsigned k = 0; k < count && found == None; ++k) {
        char *name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display, children[k], &name) == 0) continue;
        bool named = std::string(name) == "FOSSIK";
        XFree(name);
        if (named && owner(children[k]) == pid && XGetWindowAttributes(display, children[k], &attributes) != 0 &&
            attributes.map_state == IsViewable)
            found = children[k];
    }
    if (children != nullptr) XFree(children);
    return found;
}

std::optional<Rect> place(::Window window)
{
    ::Window root = None, child = None;
    int x = 0, y = 0;
    unsigned cx = 0, cy = 0, border = 0, depth = 0;
    if (XGetGeometry(display, window, &root, &x, &y, &cx, &cy, &border, &depth) == 0) return std::nullopt;
    if (XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child) == 0) return std::nullopt;
    return Rect{x, y, static_cast<int>(cx), static_cast<int>(cy)};
}

::Window window_at(int x, int y)
{
    ::Window root = DefaultRootWindow(display), at = root;
    for (;;) {
        ::Window child = None;
        int cx = 0, cy = 0;
        if (XTranslateCoordinates(display, root, at, x, y, &cx, &cy, &child) == 0) return None;
        if (child == None) return at;
        at = child;
    }
}

// The dialog font's cell, from which the program converts dialog units.
struct Cell {
    int cx = 0, cy = 0;
    int dx(int units) const { return units * cx / 4; }
    int dy(int units) const { return units * cy / 8; }
};

XftFont *font = nullptr;

Cell dialog_cell()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr int count = sizeof letters - 1;
    XGlyphInfo extents{};
    XftTextExtents8(display, font, reinterpret_cast<const FcChar8 *>(letters), count, &extents);
    return Cell{(extents.xOff + count / 2) / count, font->ascent + font->descent};
}

// The list box's place on the root, found once the dialog and the list
// box's window are there.
std::optional<Rect> list_box(pid_t pid, Cell cell)
{
    ::Window dialog = dialog_of(pid);
    std::optional<Rect> shell = dialog != None ? place(dialog) : std::nullopt;
    if (!shell) return std::nullopt;
    int side = (shell->cx - cell.dx(DIALOG_CX)) / 2;
    int list_bottom = shell->y + shell->cy - side - cell.dy(LIST_Y);
    std::optional<Rect> list = place(window_at(shell->x + side + cell.dx(LIST_X) + 10, list_bottom - 10));
    if (!list || list->cx != shell->cx - LIST_MARGIN || list->cy != cell.dy(LIST_CY)) return std::nullopt;
    return list;
}

// The status line's place on the root, found by the list box's.
std::optional<Rect> status_line(pid_t pid, Cell cell)
{
    std::optional<Rect> list = list_box(pid, cell);
    if (!list) return std::nullopt;
    int left = list->x - cell.dx(LIST_X);
    int bottom = list->y + list->cy + cell.dy(LIST_Y);
    return Rect{left + cell.dx(STATUS_X), bottom - cell.dy(STATUS_Y) - cell.dy(STATUS_CY), cell.dx(STATUS_CX),
                cell.dy(STATUS_CY)};
}

// The pixels as the server gives them; empty when they cannot be read.
std::vector<unsigned long> pixels(const Rect &r)
{
    XImage *image = XGetImage(display, DefaultRootWindow(display), r.x, r.y, static_cast<unsigned>(r.cx),
                              static_cast<unsigned>(r.cy), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<unsigned long> out;
    out.reserve(static_cast<size_t>(r.cx) * r.cy);
    for (int y = 0; y < r.cy; ++y)
        for (int x = 0; x < r.cx; ++x)
            out.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return out;
}

// A true-colour pixel's channel, 0 to 255.
int channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

int brightness(unsigned long pixel)
{
    const Visual *visual = DefaultVisual(display, DefaultScreen(display));
    return (299 * channel(pixel, visual->red_mask) + 587 * channel(pixel, visual->green_mask) +
            114 * channel(pixel, visual->blue_mask)) /
           1000;
}

int dark_span(const std::vector<unsigned long> &line, int cx)
{
    int left = cx, right = -1;
    for (size_t k = 0; k < line.size(); ++k) {
        if (brightness(line[k]) >= DARK) continue;
        int x = static_cast<int>(k % cx);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return right < 0 ? 0 : right - left + 1;
}

int ink_width(const std::string &text)
{
    XGlyphInfo extents{};
    XftTextExtents8(display, font, reinterpret_cast<const FcChar8 *>(text.data()), static_cast<int>(text.size()),
                    &extents);
    return extents.width;
}

std::optional<Rect> await_status_line(pid_t pid, Cell cell, Clock::time_point deadline)
{
    for (;;) {
        if (std::optional<Rect> line = status_line(pid, cell)) return line;
        if (Clock::now() > deadline || !alive(pid)) return std::nullopt;
        std::this_thread::sleep_for(POLL);
    }
}

int calibrate(pid_t pid, const char *file, const std::string &text, Cell cell)
{
    Clock::time_point deadline = Clock::now() + LIMIT;
    std::optional<Rect> line = await_status_line(pid, cell, deadline);
    if (!line) return 1;
    const int wanted = ink_width(text);
    std::vector<unsigned long> seen;
    Clock::time_point since = Clock::now();
    while (Clock::now() < deadline && alive(pid)) {
        std::vector<unsigned long> now = pixels(*line);
        if (now != seen) {
            seen = std::move(now);
            since = Clock::now();
        } else if (Clock::now() - since >= STILL && std::abs(dark_span(seen, line->cx) - wanted) <= INK_SLACK) {
            std::ofstream out(file, std::ios::binary);
            out.write(reinterpret_cast<const char *>(seen.data()),
                      static_cast<std::streamsize>(seen.size() * sizeof seen[0]));
            return out.good() ? 0 : 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    fprintf(stderr, "x11_status_watch: the status line never showed \"%s\"\n", text.c_str());
    return 1;
}

int await(pid_t pid, const char *file, Cell cell)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<unsigned long> wanted(bytes.size() / sizeof(unsigned long));
    std::copy(bytes.begin(), bytes.begin() + static_cast<long>(wanted.size() * sizeof(unsigned long)),
              reinterpret_cast<char *>(wanted.data()));
    Clock::time_point deadline = Clock::now() + LIMIT;
    std::optional<Rect> line = await_status_line(pid, cell, deadline);
    if (!line || wanted.empty()) return 1;
    while (Clock::now() < deadline && alive(pid)) {
        if (pixels(*line) == wanted) return 0;
        std::this_thread::sleep_for(POLL);
    }
    return 1;
}

// Most of the list box is white once the dialog is painted; until then the
// shell shows the dialog's grey.
bool painted(const Rect &list)
{
    std::vector<unsigned long> seen = pixels(list);
    const unsigned long white = WhitePixel(display, DefaultScreen(display));
    return !seen.empty() && 2 * std::count(seen.begin(), seen.end(), white) > static_cast<long>(seen.size());
}

int time_start(char **program, Cell cell)
{
    Clock::time_point began = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program[0], nullptr, nullptr, program, environ) != 0) {
        fprintf(stderr, "x11_status_watch: cannot start %s\n", program[0]);
        return 1;
    }
    Clock::time_point deadline = began + LIMIT;
    int status = 1;
    while (Clock::now() < deadline && alive(pid)) {
        std::optional<Rect> list = list_box(pid, cell);
        if (list && painted(*list)) {
            auto taken = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
            printf("%.1f\n", static_cast<double>(taken.count()) / 1000);
            status = 0;
            break;
        }
        std::this_thread::sleep_for(POLL);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    bool calibrating = mode == "calibrate" && argc == 6;
    bool starting = mode == "start" && argc >= 4;
    if (!calibrating && !starting && !(mode == "await" && argc == 5)) {
        fprintf(stderr, "usage: x11_status_watch calibrate DISPLAY PID FILE TEXT | await DISPLAY PID FILE | "
                        "start DISPLAY PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    display = XOpenDisplay(argv[2]);
    if (display == nullptr) {
        fprintf(stderr, "x11_status_watch: cannot open display %s\n", argv[2]);
        return 1;
    }
    // The program's windows come and go while they are looked at.
    XSetErrorHandler(ignore_errors);
    font = XftFontOpenName(display, DefaultScreen(display), DIALOG_FONT);
    if (font == nullptr) return 1;
    Cell cell = dialog_cell();
    int status = 1;
    if (starting) {
        status = time_start(argv + 3, cell);
    } else {
        pid_t pid = static_cast<pid_t>(std::atol(argv[3]));
        status = calibrating ? calibrate(pid, argv[4], argv[5], cell) : await(pid, argv[4], cell);
    }
    XftFontClose(display, font);
    XCloseDisplay(display);
    return status;
}
