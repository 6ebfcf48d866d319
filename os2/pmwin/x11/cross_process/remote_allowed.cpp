#include "remote_allowed.h"

#include <algorithm>
#include <iterator>

#include "pmwin.h"

namespace {

// The one table of them, each with why its parameters are safe.
constexpr USHORT ALLOWED[] = {
    // The drag's query: mp1 is not used and mp2 holds the pointer's place
    // as two 16-bit halves; the receiver only answers whether it takes a
    // file.
    WM_USER,
    // The drag's drop: mp1 names the segment given to this process as a
    // selector and an offset, which MAKEP turns into an address only inside
    // a segment this process holds (the receiver checks that the drop's
    // bytes fit before it reads); mp2 is the sender's window, a handle,
    // which the core looks up before any use.
    WM_USER + 1,
    // Closing a window: no parameters, and nothing more than the window
    // manager's close (WM_DELETE_WINDOW), which every client of the display
    // can ask for already. Programs close their peers with it.
    WM_CLOSE,
};

} // namespace

bool remote_allowed(USHORT msg) { return std::find(std::begin(ALLOWED), std::end(ALLOWED), msg) != std::end(ALLOWED); }
