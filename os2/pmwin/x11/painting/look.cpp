/*
 * Paints the parts that dialogs and frames share: push buttons, title bands, arrows, the
 * exclamation sign and check marks. Labels are trimmed of blanks, shortened to their room and, on
 * buttons, split at '~' into the shown text and its underlined letter. The code also answers
 * whether a window is enabled and whether a frame counts as active, the latter from the focus and
 * one flag kept here.
 */
#include "look.h"

#include <algorithm>

#include "fonts.h"

namespace {

constexpr std::string_view ELLIPSIS = "...";

struct Mnemonic {
    std::string shown;
    size_t letter = std::string::npos; // the underlined letter in shown
};

std::string_view trimmed(std::string_view text)
{
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Drops each '~' and marks the character after the first one that has something to mark: "Sa~ve"
// gives "Save" with letter 2. A '~' at the end or before another '~' marks nothing.
Mnemonic split_mnemonic(std::string_view text)
{
    Mnemonic m;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '~') {
            m.shown += text[k];
            continue;
        }
        if (m.letter == std::string::npos && k + 1 < text.size() && text[k + 1] != '~') m.letter = m.shown.size();
    }
    return m;
}

} // namespace

bool has_focus(const Window &window) { return WinQueryFocus(HWND_DESKTOP, FALSE) == window.hwnd; }

// A disabled parent disables what is inside it. The walk stops at the top-level window without
// testing its style, and a parent that can't be found ends it as enabled.
bool enabled(const Window &window)
{
    for (const Window *w = &window; w != nullptr && !is_top_level(*w); w = find_window(w->parent))
        if (w->style & WS_DISABLED) return false;
    return true;
}

namespace {

// Set by the message box while it runs; it outweighs the focus, which may still lie in a frame.
bool driver_window_active = false;

} // namespace

void set_driver_window_active(bool active) { driver_window_active = active; }

bool frame_active(HWND frame)
{
    return !driver_window_active && is_descendant(WinQueryFocus(HWND_DESKTOP, FALSE), frame);
}

// The dots' width is set aside first: with 60 pixels and dots 9 wide, the text is cut until it
// takes 51 or less. If not even the dots fit, they are returned alone, wider than width.
std::string fitted(XftFont *font, std::string_view text, int width)
{
    if (text_width(font, text) <= width) return std::string(text);
    const int room = width - text_width(font, ELLIPSIS);
    size_t count = text.size();
    while (count > 0 && text_width(font, text.substr(0, count)) > room)
        --count;
    return std::string(text.substr(0, count)) + std::string(ELLIPSIS);
}

void mnemonic_text(const Canvas &canvas, int x, int y, std::string_view text, XftFont *font, Colour colour)
{
    Mnemonic m = split_mnemonic(text);
    canvas.text(x, y, m.shown, font, colour);
    if (m.letter == std::string::npos || font == nullptr) return;
    const std::string_view shown = m.shown;
    // The text before the letter is measured to find where its underline starts; the line lies a
    // pixel under the baseline.
    int from = x + text_width(font, shown.substr(0, m.letter));
    int cx = text_width(font, shown.substr(m.letter, 1));
    canvas.hline(from, y + font->ascent + 1, cx, colour);
}

int mnemonic_text_width(XftFont *font, std::string_view text) { return text_width(font, split_mnemonic(text).shown); }

void push_button(const Canvas &canvas, Box box, std::string_view label, const PushLook &look)
{
    canvas.fill(box, Colour::Face);
    Box face = box;
    if (look.standard) {
        canvas.outline(face, Colour::Text);
        face = face.inset(1);
    }
    canvas.bevel(face, look.pressed ? Bevel::Pressed : Bevel::Raised);
    XftFont *font = dialog_font();
    const int shift = look.pressed ? 1 : 0;
    // Blanks round a label centre nothing.
    std::string shown = fitted(font, trimmed(label), face.cx - 8);
    int width = mnemonic_text_width(font, shown);
    int x = face.x + (face.cx - width) / 2 + shift;
    int y = face.y + (face.cy - font_height(font)) / 2 + shift;
    Canvas inside = canvas.clipped(face.inset(2));
    // The light copy, a pixel right and down, goes first so that the grey label lies over it and
    // looks engraved.
    if (!look.usable) mnemonic_text(inside, x + 1, y + 1, shown, font, Colour::Light);
    mnemonic_text(inside, x, y, shown, font, look.usable ? Colour::Text : Colour::Shadow);
    if (look.focused) canvas.dotted(face.inset(4), Colour::Text);
}

void title_band(const Canvas &canvas, Box box, std::string_view title, bool active)
{
    canvas.fill(box, active ? Colour::Title : Colour::TitleInactive);
    XftFont *font = dialog_font();
    std::string shown = fitted(font, trimmed(title), box.cx - 8);
    canvas.text_centred(box, shown, font, active ? Colour::TitleText : Colour::TitleInactiveText);
}

void arrow(const Canvas &canvas, Box box, Direction direction, Colour colour)
{
    // Half as deep as it is wide: 7 by 4 in a usual arrow button.
    const int width = std::max((std::min(box.cx, box.cy) / 2) | 1, 3);
    const int depth = (width + 1) / 2;
    const int cx = box.x + box.cx / 2, cy = box.y + box.cy / 2;
    XPoint p[3];
    auto point = [](int x, int y) { return XPoint{static_cast<short>(x), static_cast<short>(y)}; };
    // The odd width gives the tip a pixel of its own, with half on each side. A 14-pixel box gives
    // width 7, depth 4, half 3 and top -2, so Up covers rows cy - 2 to cy + 1.
    const int half = width / 2, top = -depth / 2;
    switch (direction) {
    case Direction::Up:
        p[0] = point(cx, cy + top);
        p[1] = point(cx - half, cy + top + depth - 1);
        p[2] = point(cx + half, cy + top + depth - 1);
        break;
    case Direction::Down:
        p[0] = point(cx - half, cy + top);
        p[1] = point(cx + half, cy + top);
        p[2] = point(cx, cy + top + depth - 1);
        break;
    case Direction::Left:
        p[0] = point(cx + top, cy);
        p[1] = point(cx + top + depth - 1, cy - half);
        p[2] = point(cx + top + depth - 1, cy + half);
        break;
    case Direction::Right:
        p[0] = point(cx + top, cy - half);
        p[1] = point(cx + top, cy + half);
        p[2] = point(cx + top + depth - 1, cy);
        break;
    }
    canvas.polygon(p, 3, colour);
    // A filled polygon leaves out its right and bottom edges; the outline
    // makes the small triangle whole.
    XPoint closed[4] = {p[0], p[1], p[2], p[0]};
    canvas.lines(closed, 4, colour);
}

void exclamation_sign(const Canvas &canvas, Box box)
{
    // The sign is a centred square. The yellow triangle is painted over the black one, which
    // leaves a black border. At size 32 the border step is 2, the bar fills rows 12 to 21 and the
    // 3-pixel dot rows 24 to 26.
    const int size = std::min(box.cx, box.cy);
    const int x = box.x + (box.cx - size) / 2, y = box.y + (box.cy - size) / 2;
    auto point = [](int px, int py) { return XPoint{static_cast<short>(px), static_cast<short>(py)}; };
    const XPoint outer[3] = {point(x + size / 2, y), point(x, y + size - 1), point(x + size - 1, y + size - 1)};
    canvas.polygon(outer, 3, Colour::Text);
    const int in = std::max(size / 12, 1);
    const XPoint inner[3] = {point(x + size / 2, y + 2 * in + 1), point(x + 2 * in, y + size - 1 - in),
                             point(x + size - 1 - 2 * in, y + size - 1 - in)};
    canvas.polygon(inner, 3, Colour::Warning);
    // The mark: a bar, a gap, a dot.
    const int bar = std::max(size / 10, 2);
    const int mid = x + size / 2 - bar / 2;
    canvas.fill(Box{mid, y + size * 3 / 8, bar, size * 5 / 16}, Colour::Text);
    canvas.fill(Box{mid, y + size * 3 / 4, bar, bar}, Colour::Text);
}

void check_mark(const Canvas &canvas, Box box, Colour colour)
{
    // The mark is 7 pixels each way whatever the box; only its place follows the size. In a
    // 13-pixel box it takes columns 2 to 8 and rows 3 to 9. Three equal strokes, each a pixel
    // lower, give it its thickness.
    const int s = std::min(box.cx, box.cy);
    const int x = box.x + (box.cx - s) / 2 + s / 5, y = box.y + (box.cy - s) / 2 + s / 2 - 1;
    for (int k = 0; k < 3; ++k) {
        const XPoint p[3] = {XPoint{static_cast<short>(x), static_cast<short>(y + k)},
                             XPoint{static_cast<short>(x + 2), static_cast<short>(y + 2 + k)},
                             XPoint{static_cast<short>(x + 6), static_cast<short>(y - 2 + k)}};
        canvas.lines(p, 3, colour);
    }
}
