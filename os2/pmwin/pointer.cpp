// Pointers: loaded from the program's resources or the system's own, the one
// shown over the program's windows, and drawing a pointer's picture.
#include "pointer.h"

#include <map>
#include <new>
#include <vector>

#include "anchor.h"
#include "driver.h"
#include "paint.h"
#include "resource_lookup.h"

namespace {

// Handle k + 1 is entry k; pointers live as long as the process.
std::vector<PointerInfo> pointers;
// The one handle of each system pointer, made when first asked for.
std::map<SHORT, HPOINTER> system_pointers;
HPOINTER shown = NULLHANDLE;

constexpr SHORT LAST_SYSTEM_POINTER = SPTR_PROGRAM;

HPOINTER add_pointer(const PointerInfo &info)
{
    try {
        pointers.push_back(info);
    } catch (const std::bad_alloc &) {
        return NULLHANDLE;
    }
    return static_cast<HPOINTER>(pointers.size());
}

} // namespace

const PointerInfo *pm_pointer(HPOINTER hptr)
{
    if (hptr == NULLHANDLE || hptr > pointers.size()) return nullptr;
    return &pointers[hptr - 1];
}

HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, USHORT idres)
{
    if (hwndDesktop != HWND_DESKTOP) return NULLHANDLE;
    auto picture = static_cast<const POINTERRES *>(find_resource(hmod, RT_POINTER, idres));
    if (picture == nullptr) return NULLHANDLE;
    return add_pointer(PointerInfo{idres, 0, picture});
}

HPOINTER WinQuerySysPointer(HWND hwndDesktop, SHORT iptr, BOOL fLoad)
{
    if (hwndDesktop != HWND_DESKTOP || iptr < SPTR_ARROW || iptr > LAST_SYSTEM_POINTER) return NULLHANDLE;
    // A load asks for a copy of its own; otherwise everyone shares one handle.
    if (fLoad) return add_pointer(PointerInfo{0, iptr, nullptr});
    auto found = system_pointers.find(iptr);
    if (found != system_pointers.end()) return found->second;
    HPOINTER hptr = add_pointer(PointerInfo{0, iptr, nullptr});
    if (hptr != NULLHANDLE) system_pointers.emplace(iptr, hptr);
    return hptr;
}

BOOL WinSetPointer(HWND hwndDesktop, HPOINTER hptr)
{
    // NULLHANDLE hides the pointer.
    if (hwndDesktop != HWND_DESKTOP || (hptr != NULLHANDLE && pm_pointer(hptr) == nullptr)) return FALSE;
    const PmDriver *driver = current_driver();
    if (driver == nullptr) return FALSE;
    shown = hptr;
    driver->set_pointer(hptr);
    return TRUE;
}

HPOINTER WinQueryPointer(HWND hwndDesktop) { return hwndDesktop == HWND_DESKTOP ? shown : NULLHANDLE; }

BOOL WinDrawPointer(HPS hps, SHORT x, SHORT y, HPOINTER hptr, USHORT)
{
    HWND hwnd = window_of_ps(hps);
    const PmDriver *driver = current_driver();
    if (hwnd == NULLHANDLE || pm_pointer(hptr) == nullptr || driver == nullptr) return FALSE;
    driver->draw_pointer(hwnd, x, y, hptr);
    return TRUE;
}
