// The list box: a sunken white area just outside the core's rectangle,
// the lines in the list font from the top line and the horizontal scroll
// position, and the scroll bars where the core's layout has them.
#include "paint_list.h"

#include <algorithm>

#include "fonts.h"
#include "listbox.h"
#include "look.h"
#include "pixel_canvas.h"

namespace {

// The sunken edge round the lines and the scroll bars.
constexpr int EDGE = 2;
// Room before a line's first character.
constexpr int INDENT = 2;

void paint_lines(const Window &window, const ListBox &box, const ListLayout &layout, const Canvas &canvas)
{
    const Box area = canvas.from_core(layout.lines);
    const bool usable = enabled(window);
    canvas.fill(area, usable ? Colour::Field : Colour::Face);
    const Canvas inside = canvas.clipped(area);
    XftFont *font = list_font();
    const int line_cy = static_cast<int>(layout.metrics.line_cy);
    const int x = area.x + INDENT - static_cast<int>(box.scroll * layout.metrics.char_cx);
    const bool focused = usable && has_focus(window);
    const size_t count = box.lines.size();
    // A part of a line below the last whole one shows too.
    for (int row = 0; row <= layout.rows; ++row) {
        const size_t index = static_cast<size_t>(box.top) + static_cast<size_t>(row);
        if (box.top < 0 || index >= count) break;
        const ListBoxLine &line = box.lines[index];
        const Box place{area.x, area.y + row * line_cy, area.cx, line_cy};
        if (place.y >= area.bottom()) break;
        Colour colour = usable ? Colour::Text : Colour::Shadow;
        if (line.selected) {
            inside.fill(place, Colour::Selection);
            colour = Colour::SelectionText;
        }
        inside.text(x, place.y + (line_cy - font_height(font)) / 2, line.text, font, colour);
        if (focused && static_cast<SHORT>(index) == box.cursor)
            inside.dotted(place, line.selected ? Colour::SelectionText : Colour::Text);
    }
}

// A square button at an end of a scroll bar.
void arrow_button(const Canvas &canvas, Box box, Direction direction, bool usable)
{
    canvas.fill(box, Colour::Face);
    canvas.bevel(box, Bevel::Window);
    arrow(canvas, box, direction, usable ? Colour::Text : Colour::Shadow);
}

void paint_bar(const Canvas &canvas, const ListScrollBar &bar, bool vertical, bool usable)
{
    const Box strip = canvas.from_core(bar.rect);
    if (strip.empty()) return;
    canvas.fill(strip, Colour::Track);
    arrow_button(canvas, canvas.from_core(bar.back), vertical ? Direction::Up : Direction::Left, usable);
    arrow_button(canvas, canvas.from_core(bar.forth), vertical ? Direction::Down : Direction::Right, usable);
    const Box thumb = canvas.from_core(bar.thumb);
    if (thumb.empty()) return;
    canvas.fill(thumb, Colour::Face);
    canvas.bevel(thumb, Bevel::Window);
}

} // namespace

ListMetrics x11_list_metrics(HWND hwnd)
{
    XftFont *font = list_font();
    const LONG line = font_height(font);
    const LONG step = text_width(font, "M");
    // As thick as a line of the dialog font, and never too thin to hit.
    const LONG bar = std::max<LONG>(dialog_cell().cy + 2, 12);
    const Window *window = find_window(hwnd);
    const bool sideways = window != nullptr && (window->style & LS_HORZSCROLL);
    return ListMetrics{std::max<LONG>(line, 1), std::max<LONG>(step, 1), bar, sideways ? bar : 0, INDENT};
}

void paint_list(const Window &window)
{
    const ListBox *box = listbox_of(window.hwnd);
    std::optional<Canvas> canvas = window_canvas(window.hwnd, EDGE);
    if (box == nullptr || !canvas) return;
    const ListLayout layout = list_layout(window, *box);
    const bool usable = enabled(window);
    const Box all = canvas->bounds();
    canvas->bevel(all.inset(-EDGE), Bevel::Sunken);
    paint_lines(window, *box, layout, *canvas);
    paint_bar(*canvas, layout.vertical, true, usable);
    paint_bar(*canvas, layout.horizontal, false, usable);
    // The corner between two bars.
    const Box vertical = canvas->from_core(layout.vertical.rect);
    const Box horizontal = canvas->from_core(layout.horizontal.rect);
    if (!vertical.empty() && !horizontal.empty())
        canvas->fill(Box{vertical.x, horizontal.y, vertical.cx, horizontal.cy}, Colour::Face);
}
