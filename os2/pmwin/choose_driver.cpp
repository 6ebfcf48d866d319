// WinInitialize: chooses the driver named by PMDRIVER and opens the anchor
// block on it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver.h"
#include "headless.h"

namespace {

struct Choice {
    const char *name;
    const PmDriver *driver;
};

const Choice choices[] = {
    {"headless", &headless_driver},
};

}  // namespace

HAB WinInitialize(USHORT)
{
    const char *name = getenv("PMDRIVER");
    // Headless is the only driver so far, so it also serves when none is
    // named.
    if (name == nullptr || *name == '\0') return pm_initialize(headless_driver);
    for (const Choice &choice : choices)
        if (strcmp(choice.name, name) == 0) return pm_initialize(*choice.driver);
    fprintf(stderr, "pmwin: unknown PMDRIVER \"%s\"\n", name);
    return NULLHANDLE;
}
