#include "drop.h"

#include <cstdio>
#include <string>

#include "doscalls.h"

namespace {

// The protocol's segment: 8 bytes ahead of the path, which ends with a NUL
// inside it.
constexpr USHORT DROP_SIZE = 240;
constexpr USHORT PATH_AT = 8;

// Blanks and bytes beyond ASCII as they are; a control byte would break the
// line, so it shows as \xNN.
void add_path_byte(std::string &line, unsigned char byte)
{
    if (byte >= 0x20 && byte != 0x7F) {
        line += static_cast<char>(byte);
        return;
    }
    char hex[8];
    snprintf(hex, sizeof hex, "\\x%02x", byte);
    line += hex;
}

} // namespace

void print_drop(ULONG farptr)
{
    const SEL sel = SELECTOROF(farptr);
    const USHORT off = OFFSETOF(farptr);
    const auto *bytes = static_cast<const unsigned char *>(MAKEP(sel, off));
    // The whole segment must be there, so no read runs past its end.
    if (bytes == nullptr || off > 0xFFFF - (DROP_SIZE - 1) ||
        MAKEP(sel, static_cast<USHORT>(off + DROP_SIZE - 1)) == nullptr) {
        printf("drop unreachable sel 0x%04x off 0x%04x\n", static_cast<unsigned>(sel), static_cast<unsigned>(off));
        fflush(stdout);
        return;
    }
    // The line is made before the selector goes, and printed after, so a
    // watcher that reads it finds the segment freed.
    std::string line = "drop head";
    for (USHORT k = 0; k < PATH_AT; ++k) {
        char hex[4];
        snprintf(hex, sizeof hex, " %02x", bytes[k]);
        line += hex;
    }
    line += " path ";
    for (const unsigned char *at = bytes + PATH_AT; at < bytes + DROP_SIZE && *at != '\0'; ++at)
        add_path_byte(line, *at);
    line += '\n';
    DosFreeSeg(sel);
    fwrite(line.data(), 1, line.size(), stdout);
    fflush(stdout);
}
