#include "icon.h"

#include <algorithm>
#include <map>

#include "display.h"
#include "fonts.h"
#include "frame.h"
#include "look.h"
#include "pictures.h"
#include "pixel_canvas.h"
#include "pointer.h"
#include "shell.h"

namespace {

// The picture's room in the minimised view, and the margins round it.
constexpr int ICON_SIZE = 32;
constexpr int PAD = 4;

// WM_HINTS names the pixmaps, so they live as long as the driver.
std::map<const POINTERRES *, PicturePixmaps> pixmaps;

const PicturePixmaps &pixmaps_of(const POINTERRES &picture)
{
    auto found = pixmaps.find(&picture);
    if (found == pixmaps.end()) found = pixmaps.emplace(&picture, make_picture_pixmaps(picture)).first;
    return found->second;
}

const POINTERRES *picture_of(HPOINTER hptr)
{
    const PointerInfo *info = pm_pointer(hptr);
    return info != nullptr ? info->picture : nullptr;
}

// _NET_WM_ICON: the width, the height, then the pixels, each a CARDINAL,
// which Xlib takes as a long.
void set_argb_icon(XWindow xwin, const POINTERRES &picture)
{
    std::vector<unsigned long> argb = picture_argb(picture);
    std::vector<unsigned long> data{picture.cx, picture.cy};
    data.insert(data.end(), argb.begin(), argb.end());
    XChangeProperty(x_display(), xwin, x_atom("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(data.data()), static_cast<int>(data.size()));
}

} // namespace

void set_shell_icon(XWindow xwin, HPOINTER hptr)
{
    Display *display = x_display();
    const POINTERRES *picture = picture_of(hptr);
    // The other hints stay as the shell has them.
    XWMHints *hints = XGetWMHints(display, xwin);
    XWMHints none{};
    XWMHints &h = hints != nullptr ? *hints : none;
    if (picture != nullptr) {
        set_argb_icon(xwin, *picture);
        const PicturePixmaps &made = pixmaps_of(*picture);
        h.flags |= IconPixmapHint | IconMaskHint;
        h.icon_pixmap = made.image;
        h.icon_mask = made.mask;
    } else {
        XDeleteProperty(display, xwin, x_atom("_NET_WM_ICON"));
        h.flags &= ~(IconPixmapHint | IconMaskHint);
    }
    XSetWMHints(display, xwin, &h);
    if (hints != nullptr) XFree(hints);
}

SIZEL minimized_view_size()
{
    const CharCell cell = dialog_cell();
    return SIZEL{std::max<LONG>(16 * cell.cx, ICON_SIZE + 2 * PAD), PAD + ICON_SIZE + PAD + cell.cy + 2 + PAD};
}

// A raised tile: the icon, and under it the title in the title band's
// colours.
void paint_minimized(const Window &frame)
{
    Shell *shell = shell_of(frame.hwnd);
    if (shell == nullptr) return;
    const SIZEL size = minimized_view_size();
    const Canvas canvas(shell_surface(*shell), Box{0, 0, static_cast<int>(size.cx), static_cast<int>(size.cy)},
                        Box{0, 0, static_cast<int>(shell->cx), static_cast<int>(shell->cy)});
    const Box all = canvas.bounds();
    canvas.fill(all, Colour::Face);
    canvas.bevel(all, Bevel::Window);
    const Frame *state = frame_of(frame.hwnd);
    if (const POINTERRES *picture = state != nullptr ? picture_of(state->icon) : nullptr)
        draw_picture(canvas.clipped(Box{PAD, PAD, all.cx - 2 * PAD, ICON_SIZE}), (all.cx - picture->cx) / 2,
                     PAD + (ICON_SIZE - picture->cy) / 2, *picture);
    const int band_y = PAD + ICON_SIZE + PAD;
    title_band(canvas, Box{PAD / 2, band_y, all.cx - PAD, all.cy - band_y - PAD / 2}, frame.text,
               frame_active(frame.hwnd));
}

void icons_close()
{
    Display *display = x_display();
    for (auto &[picture, made] : pixmaps) {
        XFreePixmap(display, made.image);
        XFreePixmap(display, made.mask);
    }
    pixmaps.clear();
}
