/*
 * Shows a modal message box in a window that it draws itself, and answers MBID_OK. The box is laid
 * out once from its text and caption, painted into a pixmap and mapped; an exposure then only
 * copies that pixmap, while a change of the button's look paints it again first. run_modal()
 * passes events in until handle() returns false or the accessibility side reports an answer.
 * Meanwhile a flag shared with the title bar painting makes the program's frames look inactive,
 * and the keyboard focus is borrowed and given back.
 */
#include "cursors.h"
#include "message_box_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "display.h"
#include "fonts.h"
#include "look.h"
#include "message_boxes.h"
#include "modal.h"
#include "pixel_canvas.h"
#include "remote.h"
#include "shell.h"
#include "shells.h"
#include "wm_hints.h"

namespace {

// The MB_ICON* values.
constexpr USHORT ICON_STYLES = 0x00F0;
constexpr int BORDER = 3;
constexpr int PAD = 10;
constexpr int SIGN_SIZE = 32;
// Lines are wrapped at this many average characters.
constexpr int WIDEST_TEXT = 56;

// The text's lines as they end in it, each wrapped at width: words go on
// a line while they fit, and a word wider than a line is cut.
std::vector<std::string> wrapped(XftFont *font, std::string_view text, int width)
{
    std::vector<std::string> lines;
    auto fits = [&](const std::string &line) { return text_width(font, line) <= width; };
    for (;;) {
        // Each turn takes the text up to one line end. An empty paragraph skips the word loop but
        // still adds its empty line, so blank lines keep their height and even an empty text gives
        // one line.
        size_t end = text.find_first_of("\r\n");
        std::string_view paragraph = text.substr(0, end);
        std::string line;
        size_t at = 0;
        while (at < paragraph.size()) {
            size_t blank = paragraph.find(' ', at);
            std::string word(
                paragraph.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at));
            at = blank == std::string_view::npos ? paragraph.size() : blank + 1;
            // A second blank in a row makes an empty word, which adds just its blank, so double
            // blanks survive. Blanks at a paragraph's start vanish, as an empty line takes the
            // word without a separator.
            std::string longer = line.empty() ? word : line + ' ' + word;
            if (!line.empty() && !fits(longer)) {
                lines.push_back(line);
                longer = word;
            }
            line = longer;
            // Each cut takes at least one byte, even one too wide by itself, so the loop ends for
            // any width. The rest stays in line for the next word to join.
            while (line.size() > 1 && !fits(line)) {
                size_t cut = line.size() - 1;
                while (cut > 1 && !fits(line.substr(0, cut)))
                    --cut;
                lines.push_back(line.substr(0, cut));
                line.erase(0, cut);
            }
        }
        lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        // "\r\n" is one line end.
        size_t next = end + 1;
        if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        text = text.substr(next);
    }
}

// Where the parts of the box lie, from its top-left corner.
struct Layout {
    int cx = 0, cy = 0;
    Box title, sign, text, ok;
    std::vector<std::string> lines;
    int line_cy = 0;
};

// Works from the inside out: the contents give the width, then the parts are stacked from the
// title down to the button, which gives the height. The sign and the text share a band as high as
// the taller of them: one line of 14 pixels beside the 32-pixel sign starts (32 - 14) / 2 = 9
// pixels below the sign's top.
Layout lay_out(std::string_view text, std::string_view caption, bool sign)
{
    XftFont *font = dialog_font();
    const CharCell cell = dialog_cell();
    Layout l;
    l.line_cy = font_height(font);
    l.lines = wrapped(font, text, WIDEST_TEXT * static_cast<int>(cell.cx));
    int text_cx = 0;
    for (const std::string &line : l.lines)
        text_cx = std::max(text_cx, text_width(font, line));
    const int text_cy = static_cast<int>(l.lines.size()) * l.line_cy;
    const int sign_cx = sign ? SIGN_SIZE + PAD : 0;
    const int ok_cx = std::max(12 * static_cast<int>(cell.cx), text_width(font, "OK") + 2 * PAD);
    const int ok_cy = l.line_cy + 10;
    // The caption is not wrapped, so a long one widens the box. Its spare room is more than the 8
    // pixels title_band() keeps free, so it is shown uncut.
    const int inner_cx = std::max({sign_cx + text_cx, ok_cx, text_width(font, caption) + 2 * PAD}) + 2 * PAD;
    const int content_cy = std::max(sign ? SIGN_SIZE : 0, text_cy);
    l.cx = inner_cx + 2 * BORDER;
    l.title = Box{BORDER, BORDER, inner_cx, l.line_cy + 4};
    const int top = l.title.bottom() + PAD;
    l.sign = sign ? Box{BORDER + PAD, top, SIGN_SIZE, SIGN_SIZE} : Box{};
    l.text = Box{BORDER + PAD + sign_cx, top + (content_cy - text_cy) / 2, text_cx, text_cy};
    l.ok = Box{(l.cx - ok_cx) / 2, top + content_cy + PAD, ok_cx, ok_cy};
    l.cy = l.ok.bottom() + PAD + BORDER;
    return l;
}

// A dialog of its own size, above the owner's shell, with no frame of the
// window manager's.
void tell_window_manager(XWindow xwin, const Layout &layout, const Shell *owner, const std::string &caption)
{
    set_own_frame_hints(xwin, owner != nullptr ? owner->xwin : None);
    set_modal_dialog_type(xwin);
    set_fixed_size(xwin, layout.cx, layout.cy);
    set_title(xwin, caption);
}

// The owner's shell's middle, else the screen's; all of the box on the screen.
XPoint place_of(const Layout &layout, const Shell *owner)
{
    const XHost &host = x_host();
    int x = static_cast<int>(host.root_cx) / 2, y = static_cast<int>(host.root_cy) / 2;
    if (owner != nullptr) {
        XWindow child = None;
        int left = 0, top = 0;
        // Asked of the server in root coordinates, since a window manager may have put the shell
        // inside a frame of its own. If this fails, the screen's middle stands.
        if (XTranslateCoordinates(host.display, owner->xwin, host.root, 0, 0, &left, &top, &child)) {
            x = left + static_cast<int>(owner->cx) / 2;
            y = top + static_cast<int>(owner->cy) / 2;
        }
    }
    // std::clamp needs an upper bound not below the lower one, hence the inner max: a box wider
    // than the screen starts at 0. On a 1024-pixel screen a 300-pixel box around x = 1000 would
    // start at 850 and is moved to 724.
    x = std::clamp(x - layout.cx / 2, 0, std::max(static_cast<int>(host.root_cx) - layout.cx, 0));
    y = std::clamp(y - layout.cy / 2, 0, std::max(static_cast<int>(host.root_cy) - layout.cy, 0));
    return XPoint{static_cast<short>(x), static_cast<short>(y)};
}

// Owns its window, pixmap, GC and Xft drawing from construction to destruction, so it can't be
// copied: two objects would free the same ones.
class MessageBox {
public:
    MessageBox(std::string text, std::string caption, bool sign, const Shell *owner)
        : text_(std::move(text)), caption_(std::move(caption)), sign_(sign), layout_(lay_out(text_, caption_, sign))
    {
        const XHost &host = x_host();
        XPoint at = place_of(layout_, owner);
        XSetWindowAttributes attributes{};
        attributes.background_pixel = pixel_of(Colour::Face);
        attributes.event_mask =
            ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask;
        xwin_ = XCreateWindow(host.display, host.root, at.x, at.y, static_cast<unsigned>(layout_.cx),
                              static_cast<unsigned>(layout_.cy), 0, host.depth, InputOutput, host.visual,
                              CWBackPixel | CWEventMask, &attributes);
        // The hints go on before XMapRaised(), as a window manager reads them when the window is
        // mapped.
        tell_window_manager(xwin_, layout_, owner, caption_);
        dress_with_pointer(xwin_);
        remote_mark(xwin_, true);
        buffer_ = XCreatePixmap(host.display, xwin_, static_cast<unsigned>(layout_.cx),
                                static_cast<unsigned>(layout_.cy), static_cast<unsigned>(host.depth));
        gc_ = XCreateGC(host.display, xwin_, 0, nullptr);
        draw_ = XftDrawCreate(host.display, buffer_, host.visual, host.colormap);
        // Asked before mapping, because the box takes the focus once it is mapped and the
        // destructor must restore the earlier holder.
        XGetInputFocus(host.display, &focus_before_, &revert_before_);
        draw();
        XMapRaised(host.display, xwin_);
    }
    ~MessageBox()
    {
        Display *display = x_display();
        XftDrawDestroy(draw_);
        XFreeGC(display, gc_);
        XFreePixmap(display, buffer_);
        XDestroyWindow(display, xwin_);
        // The keyboard goes back where it was, if that window is still there.
        if (focus_before_ != None && focus_before_ != PointerRoot) {
            // That window may be gone or unmapped by now, and the X error this raises would by
            // default end the program.
            x_trap_errors();
            XSetInputFocus(display, focus_before_, revert_before_, CurrentTime);
            x_untrap_errors();
        }
    }
    MessageBox(const MessageBox &) = delete;
    MessageBox &operator=(const MessageBox &) = delete;

    XWindow xwin() const { return xwin_; }

    // False once the box is answered.
    bool handle(XEvent &event)
    {
        switch (event.type) {
        case Expose:
            // count is the number of exposures still to come; show() copies the whole box, so
            // acting on the last one is enough.
            if (event.xexpose.count == 0) show();
            return true;
        case MapNotify:
            // The server refuses the focus to a window that is not viewable, so this waits for the
            // mapping.
            XSetInputFocus(x_display(), xwin_, RevertToParent, CurrentTime);
            return true;
        case KeyPress:
            return !answers(event.xkey);
        case ButtonPress:
            press(event.xbutton);
            return true;
        case MotionNotify:
            motion(event.xmotion);
            return true;
        case ButtonRelease:
            return !release(event.xbutton);
        case ClientMessage:
            return !is_close_request(event.xclient);
        default:
            return true;
        }
    }

private:
    void draw()
    {
        const Surface surface{buffer_, gc_, draw_};
        const Canvas canvas(surface, Box{0, 0, layout_.cx, layout_.cy}, Box{0, 0, layout_.cx, layout_.cy});
        const Box all = canvas.bounds();
        canvas.fill(all, Colour::Face);
        canvas.bevel(all, Bevel::Window);
        title_band(canvas, layout_.title, caption_, true);
        if (sign_) exclamation_sign(canvas, layout_.sign);
        XftFont *font = dialog_font();
        for (size_t k = 0; k < layout_.lines.size(); ++k)
            canvas.text(layout_.text.x, layout_.text.y + static_cast<int>(k) * layout_.line_cy, layout_.lines[k], font,
                        Colour::Text);
        PushLook look;
        look.pressed = pressed_ && over_ok_;
        look.standard = true;
        look.focused = true;
        push_button(canvas, layout_.ok, "OK", look);
        end_drawing(surface);
    }
    void show()
    {
        XCopyArea(x_display(), buffer_, xwin_, gc_, 0, 0, static_cast<unsigned>(layout_.cx),
                  static_cast<unsigned>(layout_.cy), 0, 0);
    }
    void redraw()
    {
        draw();
        show();
    }

    // Index 0 is the key's symbol without modifiers, so Shift or Ctrl with one of these keys
    // answers as well.
    static bool answers(XKeyEvent &key)
    {
        KeySym sym = XLookupKeysym(&key, 0);
        return sym == XK_Return || sym == XK_KP_Enter || sym == XK_space || sym == XK_Escape;
    }
    // Button 1 on OK holds it down; on the title bar it takes hold of the box.
    void press(const XButtonEvent &button)
    {
        if (button.button != Button1) return;
        if (layout_.ok.contains(button.x, button.y)) {
            pressed_ = over_ok_ = true;
            redraw();
        } else if (layout_.title.contains(button.x, button.y)) {
            XWindow child = None;
            int x = 0, y = 0;
            XTranslateCoordinates(x_display(), xwin_, x_host().root, 0, 0, &x, &y, &child);
            moving_ = true;
            // The grip is the pointer's offset from the box's corner, both in root coordinates: a
            // box at (200, 150) taken at (230, 160) gives (30, 10), and motion to (330, 200) then
            // puts the box at (300, 190).
            grip_ = XPoint{static_cast<short>(button.x_root - x), static_cast<short>(button.y_root - y)};
        }
    }
    void motion(const XMotionEvent &m)
    {
        if (moving_) XMoveWindow(x_display(), xwin_, m.x_root - grip_.x, m.y_root - grip_.y);
        // While a button is held the server sends motion to this window even from outside it, so
        // leaving OK is noticed. OK is painted again just when the pointer crosses its edge.
        bool over = layout_.ok.contains(m.x, m.y);
        if (pressed_ && over != over_ok_) {
            over_ok_ = over;
            redraw();
        }
    }
    // True when the button came up on OK after going down there.
    bool release(const XButtonEvent &button)
    {
        if (button.button != Button1) return false;
        moving_ = false;
        if (!pressed_) return false;
        pressed_ = false;
        redraw();
        return layout_.ok.contains(button.x, button.y);
    }

    std::string text_, caption_;
    bool sign_;
    // Built from the three members above, which must stay declared before it: members are
    // initialised in declaration order.
    Layout layout_;
    XWindow xwin_ = None;
    Pixmap buffer_ = None;
    GC gc_ = nullptr;
    XftDraw *draw_ = nullptr;
    XWindow focus_before_ = None;
    int revert_before_ = RevertToParent;
    bool pressed_ = false; // button 1 went down on OK
    bool over_ok_ = false; // and the pointer is still over it
    bool moving_ = false;  // button 1 went down on the title bar
    XPoint grip_{0, 0};    // where in the box the pointer holds it
};

// The frame that was active shows so again only once the box has gone:
// its title band is drawn at once, as no paint is taken while the box runs.
void show_frames_active(bool active)
{
    // frame_active() returns false while this flag is set, so it must change before the flush
    // below.
    set_driver_window_active(!active);
    HWND frame = WinQueryActiveWindow(HWND_DESKTOP, FALSE);
    for (USHORT id : {FID_TITLEBAR, FID_SYSMENU, FID_MINMAX})
        if (HWND control = WinWindowFromID(frame, id)) note_painted(control);
    shells_flush(true);
}

} // namespace

USHORT x11_message_box(HWND hwndOwner, PCSZ text, PCSZ caption, USHORT style)
{
    // The icon bits are compared as one field, so a different icon shows no sign. The other style
    // bits are not looked at: the box has just OK, and even Escape gives MBID_OK.
    const bool sign = (style & ICON_STYLES) == MB_ICONEXCLAMATION;
    MessageBox box(text != nullptr ? text : "", caption != nullptr ? caption : "", sign, shell_holding(hwndOwner));
    show_frames_active(false);
    a11y_message_box_opened(caption != nullptr ? caption : "", text != nullptr ? text : "");
    run_modal(
        box.xwin(), [&box](XEvent &event) { return box.handle(event); }, a11y_message_box_answered);
    a11y_message_box_closed();
    show_frames_active(true);
    return MBID_OK;
}
