// Moving the focus in a dialog with the keyboard: Tab and Shift-Tab over the
// tab stops in template order, arrows within a group, Enter for the default
// push button and Escape for Cancel.
#include "dialog.h"

#include "frame.h"

namespace {

// Shown and enabled: the focus may go there.
bool reachable(const Window &control) { return (control.style & WS_VISIBLE) && !(control.style & WS_DISABLED); }

// Where the control holding the focus stands in the list, or -1.
int focus_index(const std::vector<HWND> &controls)
{
    HWND focus = WinQueryFocus(HWND_DESKTOP, FALSE);
    for (size_t k = 0; k < controls.size(); ++k)
        if (is_descendant(focus, controls[k])) return static_cast<int>(k);
    return -1;
}

// The next (step 1) or previous (step -1) control from `from` that `fits`,
// wrapping round within [first, last).
template <typename Fits>
HWND step_from(const std::vector<HWND> &controls, int first, int last, int from, int step, Fits fits)
{
    int count = last - first;
    if (count <= 0) return NULLHANDLE;
    int start = from < first ? (step > 0 ? first - 1 : first) : from;
    for (int n = 1; n <= count; ++n) {
        int k = first + ((start - first + n * step) % count + count) % count;
        if (fits(controls[k])) return controls[k];
    }
    return NULLHANDLE;
}

bool is_tab_stop(HWND hwnd)
{
    const Window *w = find_window(hwnd);
    return w != nullptr && reachable(*w) && (w->style & WS_TABSTOP);
}

bool tab(const std::vector<HWND> &controls, int step)
{
    HWND next = step_from(controls, 0, static_cast<int>(controls.size()), focus_index(controls), step, is_tab_stop);
    if (next != NULLHANDLE) WinSetFocus(HWND_DESKTOP, next);
    return true;
}

bool starts_group(HWND hwnd) { return find_window(hwnd)->style & WS_GROUP; }

// The group holds the controls from the nearest WS_GROUP one at or before
// the focus up to the next WS_GROUP one.
bool arrow(const std::vector<HWND> &controls, int step)
{
    int at = focus_index(controls);
    if (at < 0) return false;
    int first = at;
    while (first > 0 && !starts_group(controls[first]))
        --first;
    int last = at + 1;
    while (last < static_cast<int>(controls.size()) && !starts_group(controls[last]))
        ++last;
    HWND next = step_from(controls, first, last, at, step, [](HWND hwnd) {
        const Window *w = find_window(hwnd);
        return w != nullptr && reachable(*w) && !(dialog_code(hwnd) & DLGC_STATIC);
    });
    if (next == NULLHANDLE) return true;
    WinSetFocus(HWND_DESKTOP, next);
    // Moving onto a radio button chooses it, as a click would.
    if (dialog_code(next) & DLGC_RADIOBUTTON) WinSendMsg(next, BM_CLICK, MPVOID(), MPVOID());
    return true;
}

bool enter(HWND hwndDlg, const std::vector<HWND> &controls)
{
    HWND button = NULLHANDLE;
    int at = focus_index(controls);
    if (at >= 0 && (dialog_code(controls[at]) & DLGC_PUSHBUTTON)) button = controls[at];
    for (size_t k = 0; button == NULLHANDLE && k < controls.size(); ++k) {
        const Window *w = find_window(controls[k]);
        if (reachable(*w) && (dialog_code(controls[k]) & DLGC_DEFAULT)) button = controls[k];
    }
    if (button == NULLHANDLE) return false;
    WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(find_window(button)->id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    return true;
}

} // namespace

std::vector<HWND> dialog_controls(HWND hwndDlg)
{
    std::vector<HWND> controls;
    const Window *dialog = find_window(hwndDlg);
    if (dialog == nullptr) return controls;
    for (HWND child : dialog->children)
        if (!is_frame_control(*find_window(child))) controls.push_back(child);
    return controls;
}

USHORT dialog_code(HWND hwnd) { return SHORT1FROMMR(WinSendMsg(hwnd, WM_QUERYDLGCODE, MPVOID(), MPVOID())); }

HWND first_tab_stop(HWND hwndDlg)
{
    for (HWND control : dialog_controls(hwndDlg))
        if (find_window(control)->style & WS_TABSTOP) return control;
    return NULLHANDLE;
}

bool dialog_key(HWND hwndDlg, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    const Window *dialog = find_window(hwndDlg);
    // A minimised dialog shows none of its controls.
    if (!(flags & KC_VIRTUALKEY) || (flags & KC_KEYUP) || (dialog->style & WS_MINIMIZED)) return false;
    std::vector<HWND> controls = dialog_controls(hwndDlg);
    switch (SHORT2FROMMP(mp2)) {
    case VK_TAB:
        return tab(controls, (flags & KC_SHIFT) ? -1 : 1);
    case VK_BACKTAB:
        return tab(controls, -1);
    case VK_RIGHT:
    case VK_DOWN:
        return arrow(controls, 1);
    case VK_LEFT:
    case VK_UP:
        return arrow(controls, -1);
    case VK_NEWLINE:
    case VK_ENTER:
        return enter(hwndDlg, controls);
    case VK_ESC:
        WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return true;
    default:
        return false;
    }
}
