// Under this driver a window's handle names its X window, so a handle means
// the same window in every process on the display. X resource ids use at
// most 29 bits, so the top bit keeps every such handle clear of the small
// reserved handles (HWND_DESKTOP, HWND_OBJECT).
#pragma once

#include "xlib.h"

#include "os2def.h"

constexpr HWND X_HANDLE_BIT = 0x80000000;

inline HWND handle_of_xid(XWindow xid) { return X_HANDLE_BIT | static_cast<HWND>(xid); }
inline bool is_x_handle(HWND hwnd) { return (hwnd & X_HANDLE_BIT) != 0; }
inline XWindow xid_of_handle(HWND hwnd) { return is_x_handle(hwnd) ? hwnd & ~X_HANDLE_BIT : None; }
