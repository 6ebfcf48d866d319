// Help instances. The help library and its panels are not part of the
// program and the layer has no help viewer, so no instance is ever made:
// start-up keeps the null handle and nothing uses it.
#include "helpmgr.h"

HWND WinCreateHelpInstance(HAB, PHELPINIT) { return NULLHANDLE; }

BOOL WinDestroyHelpInstance(HWND)
{
    // There is never an instance to destroy.
    return FALSE;
}
