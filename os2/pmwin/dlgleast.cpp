// The least size of a dialog that the user may size, taken from its
// template as the dialog manager has just laid it out: wide enough for
// every control, and as high as the template less what its list box can
// give up while it still shows three lines. A dialog that gives its list
// the height it gains or loses, its other controls keeping their distance
// from the top or the bottom edge, shows every control whole at that size.
#include <algorithm>

#include "dialog.h"
#include "frame.h"
#include "listbox.h"

namespace {

constexpr LONG LEAST_LIST_LINES = 3;

// How much lower the list box can be and still show its least lines.
LONG height_to_spare(const Window &list)
{
    const ListBox *box = listbox_of(list.hwnd);
    if (box == nullptr) return 0;
    const ListLayout layout = list_layout(list, *box);
    const LONG around_lines = list.cy - (layout.lines.yTop - layout.lines.yBottom);
    return std::max<LONG>(list.cy - around_lines - LEAST_LIST_LINES * layout.metrics.line_cy, 0);
}

} // namespace

POINTL dialog_least_size(HWND hwndDlg)
{
    const Window *dialog = find_window(hwndDlg);
    const Frame *frame = frame_of(hwndDlg);
    if (dialog == nullptr || frame == nullptr || !(dialog->style & FS_SIZEBORDER)) return POINTL{0, 0};
    const FrameMetrics m = frame_metrics(dialog->style, frame->create_flags);
    LONG right = 0, spare = 0;
    for (HWND control : dialog_controls(hwndDlg)) {
        const Window *w = find_window(control);
        right = std::max(right, w->x + w->cx);
        if (w->kind == WindowKind::ListBox) spare = std::max(spare, height_to_spare(*w));
    }
    return POINTL{right + m.border_cx, dialog->cy - spare};
}
