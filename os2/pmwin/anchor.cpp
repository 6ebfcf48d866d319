// The anchor block and the one message queue of the program's thread.
#include "anchor.h"

#include "classes.h"
#include "driver.h"
#include "queue.h"
#include "window.h"

namespace {

struct Anchor {
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    const PmDriver *driver = nullptr;
};

Anchor anchor;

// Never repeated within the process, so an old value never answers again.
HAB next_hab = 1;
HMQ next_hmq = 1;

} // namespace

const PmDriver *current_driver() { return anchor.driver; }

HAB current_anchor() { return anchor.hab; }

bool anchor_is(HAB hab) { return hab != NULLHANDLE && hab == anchor.hab; }

bool queue_exists() { return anchor.hmq != NULLHANDLE; }

HAB pm_initialize(const PmDriver &driver)
{
    if (anchor.hab != NULLHANDLE) return NULLHANDLE;
    if (!driver.open()) return NULLHANDLE;
    anchor.driver = &driver;
    anchor.hab = next_hab++;
    windows_open();
    return anchor.hab;
}

BOOL WinTerminate(HAB hab)
{
    if (!anchor_is(hab)) return FALSE;
    if (queue_exists()) WinDestroyMsgQueue(anchor.hmq);
    windows_close();
    classes_close();
    anchor.driver->close();
    anchor = Anchor{};
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB hab, SHORT)
{
    // One thread, one queue; it grows as needed, so no size is kept.
    if (!anchor_is(hab) || queue_exists()) return NULLHANDLE;
    anchor.hmq = next_hmq++;
    return anchor.hmq;
}

BOOL WinDestroyMsgQueue(HMQ hmq)
{
    if (hmq == NULLHANDLE || hmq != anchor.hmq) return FALSE;
    // The thread's windows go with its queue.
    destroy_all_windows();
    queue_clear();
    anchor.hmq = NULLHANDLE;
    return TRUE;
}
