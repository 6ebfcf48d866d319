// Enumerating a window's children, from the top of their order. The list is
// taken when the enumeration begins, so windows made or destroyed meanwhile
// do not upset it; destroyed ones are passed over.
#include <map>
#include <new>

#include "window.h"

namespace {

struct Enumeration {
    std::vector<HWND> children;
    size_t next = 0;
};

std::map<HENUM, Enumeration> enumerations;
HENUM next_henum = 1;

} // namespace

HENUM WinBeginEnumWindows(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr) return NULLHANDLE;
    try {
        HENUM henum = next_henum++;
        if (next_henum == NULLHANDLE) next_henum = 1;
        enumerations[henum] = Enumeration{window->children, 0};
        return henum;
    } catch (const std::bad_alloc &) {
        return NULLHANDLE;
    }
}

HWND WinGetNextWindow(HENUM henum)
{
    auto found = enumerations.find(henum);
    if (found == enumerations.end()) return NULLHANDLE;
    Enumeration &e = found->second;
    while (e.next < e.children.size()) {
        HWND hwnd = e.children[e.next++];
        if (find_window(hwnd) != nullptr) return hwnd;
    }
    return NULLHANDLE;
}

BOOL WinEndEnumWindows(HENUM henum) { return enumerations.erase(henum) != 0 ? TRUE : FALSE; }
