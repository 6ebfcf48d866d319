// WinInitialize: chooses the driver named by PMDRIVER and opens the anchor
// block on it. Without PMDRIVER a display (DISPLAY) gets a window; without
// one the terminal driver serves as long as standard input and output are a
// terminal; otherwise the program runs in a script or a pipe, and the
// headless driver serves.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver.h"
#include "headless.h"
#include "tty.h"
#include "x11.h"

namespace {

struct Choice {
    const char *name;
    const PmDriver *driver;
};

const Choice choices[] = {
    {"headless", &headless_driver},
    {"tty", &tty_driver},
    {"x11", &x11_driver},
};

const PmDriver &default_driver()
{
    const char *display = getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return x11_driver;
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) ? tty_driver : headless_driver;
}

} // namespace

HAB WinInitialize(USHORT)
{
    const char *name = getenv("PMDRIVER");
    if (name == nullptr || *name == '\0') return pm_initialize(default_driver());
    for (const Choice &choice : choices)
        if (strcmp(choice.name, name) == 0) return pm_initialize(*choice.driver);
    fprintf(stderr, "pmwin: unknown PMDRIVER \"%s\"\n", name);
    return NULLHANDLE;
}
