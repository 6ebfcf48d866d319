// Headless driver: no screen, nothing to draw. Windows exist only in the
// core, painting succeeds without showing anything, and input has ended at
// once, so a message loop ends when the queue is empty.
#include "headless.h"

#include <cstdio>

#include "../driver.h"

namespace {

std::vector<std::string> transcript;

bool open()
{
    return true;
}

void close()
{
    // The transcript outlives the anchor block, for whoever reads it after.
}

// There are no native windows to make, remove, show or wake for.
void window_created(HWND) {}
void window_destroyed(HWND) {}
void window_shown(HWND, bool) {}
void window_invalid(HWND) {}

// The core has validated the window; with no screen that is the painting.
void paint(HWND, HPS) {}

InputState read_input(InputWait)
{
    return InputState::Ended;
}

// Printed as given, not escaped, so trailing blanks show inside the quotes.
USHORT message_box(HWND, HWND, PCSZ text, PCSZ caption, USHORT, USHORT)
{
    std::string line = std::string("msgbox \"") + caption + "\" \"" + text + "\"";
    fputs(line.c_str(), stdout);
    fputc('\n', stdout);
    fflush(stdout);
    transcript.push_back(std::move(line));
    return MBID_OK;
}

// Eight by sixteen pixels, so geometry in dialog units works as on a screen.
CharCell char_cell()
{
    return CharCell{8, 16};
}

}  // namespace

const PmDriver headless_driver = {
    open, close, window_created, window_destroyed, window_shown, window_invalid, paint, read_input, message_box,
    char_cell,
};

std::vector<std::string> headless_transcript()
{
    return transcript;
}

void headless_clear_transcript()
{
    transcript.clear();
}
