// STAND-IN, not part of the driver: lets the skeleton link until the real
// remote.cpp lands. Whoever adds remote.cpp to CMakeLists.txt deletes this
// file and its line there.
#include "remote.h"
void remote_mark(XWindow, bool){} bool remote_event(XEvent&){return false;}
HWND remote_window_at(POINTL){return NULLHANDLE;} MRESULT remote_send(HWND, USHORT, MPARAM, MPARAM){return nullptr;}
BOOL remote_post(HWND, USHORT, MPARAM, MPARAM){return FALSE;} HWND remote_parent(HWND){return NULLHANDLE;} BOOL remote_process(HWND, PPID, PTID){return FALSE;}
