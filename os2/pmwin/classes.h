// Window classes: the program's registered ones and the built-in ones.
#pragma once

#include <string>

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
MRESULT button_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT entry_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Frames and their frame controls.
MRESULT frame_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT titlebar_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT menu_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
// The name WinQueryClassName gives for a class named so at creation.
std::string class_name_text(PCSZ name);
