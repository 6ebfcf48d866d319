// Window classes: the program's registered ones and the built-in ones.
#pragma once

#include "pmwin.h"
#include "window.h"

struct WindowClass {
    PFNWP proc;
    USHORT cbWindowData;
    WindowKind kind;
};

// nullptr for an unknown name. Built-in names are never dereferenced.
const WindowClass *find_class(PCSZ name);
// Forgets the program's classes when the anchor block ends.
void classes_close();

MRESULT static_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT listbox_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
