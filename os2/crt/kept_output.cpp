#include "kept_output.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "crt.h"

bool os2_windows_on_display = false;
bool os2_screen_on_terminal = false;

namespace {

std::string kept;
bool cut = false;

} // namespace

namespace crt {

bool output_kept() { return os2_screen_on_terminal || (os2_windows_on_display && isatty(STDOUT_FILENO) == 0); }

void keep_output(const char *bytes, size_t size)
{
    // kept never grows past OUTPUT_KEPT, so this cannot wrap below zero.
    const size_t room = OUTPUT_KEPT - kept.size();
    kept.append(bytes, std::min(size, room));
    if (size > room) cut = true;
}

} // namespace crt

size_t crt::take_output(char *buffer, size_t size, int *wasCut)
{
    // One byte is for the terminator: "hello" into size 4 gives "hel", and the rest is dropped as
    // cut.
    const size_t length = size == 0 ? 0 : std::min(kept.size(), size - 1);
    if (size != 0) {
        std::memcpy(buffer, kept.data(), length);
        buffer[length] = '\0';
    }
    if (wasCut != nullptr) *wasCut = cut || length < kept.size();
    kept.clear();
    cut = false;
    return length;
}
