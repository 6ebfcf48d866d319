// Where a list box shows its lines and scroll bars, by the driver's list
// metrics: one layout for the box's own hit-testing and for drivers painting.
#include <algorithm>

#include "anchor.h"
#include "driver.h"
#include "listbox.h"

namespace {

ListMetrics metrics_of(const Window &window)
{
    const PmDriver *driver = current_driver();
    if (driver->list_metrics != nullptr) {
        ListMetrics m = driver->list_metrics(window.hwnd);
        m.line_cy = std::max<LONG>(m.line_cy, 1);
        m.char_cx = std::max<LONG>(m.char_cx, 1);
        return m;
    }
    CharCell cell = driver->char_cell();
    return ListMetrics{std::max<LONG>(cell.cy, 1), std::max<LONG>(cell.cx, 1), 0, 0};
}

// A monospaced list font makes the longest text the widest line: one step
// a byte, or as many as the driver counts for it. A line takes no more
// steps than bytes, so one no longer than the widest so far is not counted.
LONG longest_line(const ListBox &box)
{
    const auto steps = current_driver()->line_steps;
    size_t longest = 0;
    for (size_t k = 0; k < box.lines.size(); ++k) {
        const std::string &text = box.lines[k].text;
        const size_t length = std::min<size_t>(text.size(), 0x7FFFFFFF);
        if (length <= longest) continue;
        longest =
            steps == nullptr
                ? length
                : std::max(longest, static_cast<size_t>(std::clamp<LONG>(steps(text.data(), static_cast<ULONG>(length)),
                                                                         0, static_cast<LONG>(length))));
    }
    return static_cast<LONG>(longest);
}

enum class Strip { Vertical, Horizontal };

// A stretch along a strip, from its start, as a rectangle of the list box:
// the vertical strip runs down from its top edge.
RECTL part_of(RECTL strip, Strip direction, LONG from, LONG to)
{
    if (direction == Strip::Vertical) return RECTL{strip.xLeft, strip.yTop - to, strip.xRight, strip.yTop - from};
    return RECTL{strip.xLeft + from, strip.yBottom, strip.xLeft + to, strip.yTop};
}

// The thumb is as long as the share of the whole in view, but never shorter
// than an arrow, so that it can be taken hold of.
ListScrollBar scroll_bar(RECTL rect, Strip direction, LONG length, LONG arrow, LONG whole, LONG shown, LONG position,
                         LONG last)
{
    ListScrollBar bar{rect, length, std::min(arrow, length / 2), 0, 0, {}, {}, {}};
    const LONG track = length - 2 * bar.arrow;
    LONG thumb = track;
    if (whole > shown && last > 0)
        thumb = std::clamp<LONG>(static_cast<LONG>(static_cast<long long>(track) * shown / whole),
                                 std::min(arrow, track), track);
    const LONG room = track - thumb;
    const LONG at =
        last > 0 ? static_cast<LONG>(static_cast<long long>(room) * std::clamp<LONG>(position, 0, last) / last) : 0;
    bar.thumb_begin = bar.arrow + at;
    bar.thumb_end = bar.thumb_begin + thumb;
    bar.back = part_of(rect, direction, 0, bar.arrow);
    bar.forth = part_of(rect, direction, length - bar.arrow, length);
    bar.thumb = part_of(rect, direction, bar.thumb_begin, bar.thumb_end);
    return bar;
}

} // namespace

ListLayout list_layout(const Window &window, const ListBox &box)
{
    ListLayout layout{};
    const auto count = static_cast<LONG>(box.lines.size());
    layout.metrics = metrics_of(window);
    const ListMetrics &m = layout.metrics;
    const LONG vscroll = std::clamp<LONG>(m.vscroll_cx, 0, window.cx);
    const LONG hscroll = (box.style & LS_HORZSCROLL) ? std::clamp<LONG>(m.hscroll_cy, 0, window.cy) : 0;
    layout.lines = RECTL{0, hscroll, window.cx - vscroll, window.cy};
    const LONG lines_cx = layout.lines.xRight - layout.lines.xLeft;
    const LONG lines_cy = layout.lines.yTop - layout.lines.yBottom;
    layout.rows = static_cast<SHORT>(std::clamp<LONG>(lines_cy / m.line_cy, 1, LIT_MAXITEMS));
    // The room before a line's first character shows no text: a page, and
    // with it the farthest scroll, is the whole characters after it.
    layout.columns = std::max<LONG>((lines_cx - std::clamp<LONG>(m.indent, 0, lines_cx)) / m.char_cx, 1);
    layout.last_top = static_cast<SHORT>(std::max<LONG>(count - layout.rows, 0));
    // Sideways scrolling is the style's, with or without a bar to show it.
    const LONG longest = (box.style & LS_HORZSCROLL) ? longest_line(box) : 0;
    layout.last_scroll = std::max<LONG>(longest - layout.columns, 0);
    // An arrow is at least a line long, so that a bar of character cells has
    // arrows of whole cells.
    if (vscroll > 0)
        layout.vertical =
            scroll_bar(RECTL{window.cx - vscroll, hscroll, window.cx, window.cy}, Strip::Vertical, lines_cy,
                       std::max(vscroll, m.line_cy), count, layout.rows, box.top, layout.last_top);
    if (hscroll > 0)
        layout.horizontal = scroll_bar(RECTL{0, 0, lines_cx, hscroll}, Strip::Horizontal, lines_cx, hscroll, longest,
                                       layout.columns, box.scroll, layout.last_scroll);
    return layout;
}
