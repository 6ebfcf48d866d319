// The X headers the driver uses. Xlib names its window id type "Window",
// the name of the core's window record (window.h), so here the X type is
// called XWindow: include this header, never the X headers themselves, and
// write XWindow for an X window id. The X headers also define plain-word
// macros (None, KeyPress, Bool, Status, Success...), so no name of the
// layer may be one of them.
#pragma once

#define Window XWindow
#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#undef Window
