// Headless driver: no screen, nothing to draw. Windows exist only in the
// core and painting succeeds without showing anything. What a screen would
// show that a test wants to see (message boxes, alarms, pointers, and the
// tones, sessions and commands the program asks for) is printed; input
// comes from the script named by PMSCRIPT, else it has ended at once, so a
// message loop ends when the queue is empty.
#include "headless.h"

#include <cstdlib>
#include <iterator>
#include <string_view>

#include "../driver.h"
#include "../pointer.h"
#include "kept_output.h"
#include "run_time_lines.h"
#include "script.h"
#include "transcript.h"

namespace {

bool open()
{
    const char *path = getenv("PMSCRIPT");
    if (path != nullptr && *path != '\0')
        script_open(path);
    else
        script_forget();
    run_time_lines_on();
    // PMHEADLESS_DISPLAY=1 plays a driver on a display, so that what differs
    // there (the commands' output kept for the program) can be run here.
    const char *display = getenv("PMHEADLESS_DISPLAY");
    os2_windows_on_display = display != nullptr && std::string_view(display) == "1";
    return true;
}

void close()
{
    // The transcript outlives the anchor block, for whoever reads it after.
    script_forget();
    run_time_lines_off();
    os2_windows_on_display = false;
}

// There are no native windows to make, remove, show, wake or move.
void window_created(HWND) {}
void window_destroyed(HWND) {}
void window_shown(HWND, bool) {}
void window_invalid(HWND) {}
void window_moved(HWND) {}

// The core has validated the window; with no screen that is the painting.
void paint(HWND, HPS) {}

InputState read_input(InputWait wait) { return script_read(wait); }

// Printed as given, not escaped, so trailing blanks show inside the quotes.
USHORT message_box(HWND, HWND, PCSZ text, PCSZ caption, USHORT, USHORT)
{
    say(std::string("msgbox \"") + (caption != nullptr ? caption : "") + "\" \"" + (text != nullptr ? text : "") +
        "\"");
    return MBID_OK;
}

// Eight by sixteen pixels, so geometry in dialog units works as on a screen.
CharCell char_cell() { return CharCell{8, 16}; }

// A screen of 1024 by 768 pixels, for a maximised frame to fill and a frame
// moved from the keyboard to stay on.
RECTL frame_room(HWND) { return RECTL{0, 0, 1024, 768}; }

// A pointer by what it was made from: its resource id, or sysN for system
// pointer N.
std::string pointer_name(HPOINTER hptr)
{
    const PointerInfo *info = pm_pointer(hptr);
    if (info == nullptr) return "none";
    if (info->resource != 0) return std::to_string(info->resource);
    if (info->system != 0) return "sys" + std::to_string(info->system);
    return "none";
}

void draw_pointer(HWND, LONG x, LONG y, HPOINTER hptr)
{
    say("pointer " + pointer_name(hptr) + " " + std::to_string(x) + " " + std::to_string(y));
}

void set_pointer(HPOINTER hptr) { say("setpointer " + pointer_name(hptr)); }

void alarm(USHORT type)
{
    const char *const names[] = {"warning", "note", "error"};
    say("alarm " + (type < std::size(names) ? std::string(names[type]) : std::to_string(type)));
}

} // namespace

const PmDriver headless_driver = {
    .open = open,
    .close = close,
    .window_created = window_created,
    .window_destroyed = window_destroyed,
    .window_shown = window_shown,
    .window_invalid = window_invalid,
    .paint = paint,
    .read_input = read_input,
    .message_box = message_box,
    .char_cell = char_cell,
    .draw_pointer = draw_pointer,
    .set_pointer = set_pointer,
    .alarm = alarm,
    .window_moved = window_moved,
    .frame_room = frame_room,
};

std::vector<std::string> headless_transcript() { return transcript_lines(); }

void headless_clear_transcript() { transcript_clear(); }

size_t headless_transcript_bytes() { return transcript_bytes(); }
