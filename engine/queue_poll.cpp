// The poll of the message queue that keeps the dialog alive during long
// work: the walk, the text search and the File Command call it.

#include <cstring>

#include "engine.h"
#include "ids.h"
#include "queue_poll.h"
#include "state.h"

bool dispatched_input = false;

// A message handled inside the walk may run an action that changes the
// current drive or directory; the walk works relative to both, so they are
// put back before the walk goes on.
static void dispatch_keeping_place(QMSG *qmsg)
{
    // Repaints and moves act on no file; what else the user does may.
    if (qmsg->msg != WM_PAINT && qmsg->msg != WM_MOUSEMOVE && qmsg->msg != WM_TIMER) dispatched_input = true;
    USHORT disk;
    ULONG drives;
    // Set by hand: an initialiser would clear the whole buffer each time.
    char before[CCHMAXPATH + 1];
    before[0] = '\\';
    USHORT cb = sizeof before - 1;
    DosQCurDisk(&disk, &drives);
    bool known = DosQCurDir(0, reinterpret_cast<PBYTE>(before + 1), &cb) == NO_ERROR;

    WinDispatchMsg(hab, qmsg);

    USHORT now;
    DosQCurDisk(&now, &drives);
    if (now != disk) DosSelectDisk(disk);
    if (!known) return;
    char after[CCHMAXPATH + 1];
    after[0] = '\\';
    cb = sizeof after - 1;
    if (DosQCurDir(0, reinterpret_cast<PBYTE>(after + 1), &cb) != NO_ERROR || strcmp(before, after) != 0)
        DosChDir(before, 0);
}

USHORT chk_msgq()
{
    QMSG qmsg;
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE)) {
        // The program is closing: stop the work and leave WM_QUIT for the
        // main loop.
        if (qmsg.msg == WM_QUIT) return 1;
        WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0);
        if (qmsg.msg == WM_COMMAND) {
            // Cancel stops the work; every other command is dropped, so no
            // second search or dialog can start inside this one.
            if (SHORT1FROMMP(qmsg.mp1) == IDD_CANCEL) return 1;
            continue;
        }
        dispatch_keeping_place(&qmsg);
    }
    return 0;
}
