#include "stale.h"

#include "bounded.h"
#include "doscalls.h"
#include "showmsg.h"

void say_not_found_file(HWND hwnd, const char *path)
{
    // The path whole, however long: it names what was not touched.
    constexpr char TEXT[] = "%s is no longer the file that was found";
    static char message[CCHMAXPATH + sizeof TEXT];
    textfmt(message, sizeof message, TEXT, path);
    ShowMsg(hwnd, message);
}
