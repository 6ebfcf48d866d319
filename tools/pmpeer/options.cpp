/*
 * Turns the command line into a PeerOptions in one pass from left to right, stopping at the first
 * error or at --help. The helpers print the reason for a failure themselves, so the parser only
 * has to return Parsed::Wrong. Options not given keep the defaults of the struct, and a repeated
 * one overwrites the earlier value.
 */
#include "options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool number(const char *text, long &value)
{
    char *end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise spoil a good number.
    errno = 0;
    // Base 0 takes the prefix into account: 0x10 is 16 and 010 is 8. An empty text leaves end at
    // its start and 12x leaves it at the x, so both are refused.
    value = strtol(text, &end, 0);
    return errno == 0 && end != text && *end == '\0';
}

// Returns false every time, so that a bool helper can report and fail in one statement.
bool wrong(const char *what, const char *option)
{
    fprintf(stderr, "pmpeer: %s %s (see --help)\n", what, option);
    return false;
}

// Takes count numbers after argv[at].
bool numbers(int argc, char **argv, int &at, long *values, int count)
{
    const char *option = argv[at];
    // With --at as argv[1] and three values, argc is 5 and 1 + 4 reaches it, so nothing is read
    // past the end.
    if (at + count >= argc) return wrong("missing values after", option);
    for (int k = 0; k < count; ++k)
        if (!number(argv[++at], values[k])) return wrong("not a number after", option);
    return true;
}

} // namespace

void print_help()
{
    puts("usage: pmpeer [options]\n"
         "Shows one window on the platform layer and prints, one line each, the\n"
         "messages from WM_USER up and WM_CLOSE that its client window receives:\n"
         "  sent|posted msg 0xMMMM mp1 0xXXXXXXXX mp2 0xXXXXXXXX\n"
         "The first line tells its handles, its process and where its client is:\n"
         "  ready frame 0xF client 0xC pid P at X Y CX CY [control 0xB at X Y CX CY]\n"
         "options:\n"
         "  --title T            the frame's title\n"
         "  --at X Y CX CY       the frame's place in desktop pixels (default 100 100 320 200)\n"
         "  --answer N           the reply to messages from WM_USER up (default 1)\n"
         "  --control            a push button in the client's lower-left corner\n"
         "  --silent             on a send, print it and never reply again, nor take input\n"
         "  --call-back          on WM_USER+1 sent (not posted) with a handle in mp2,\n"
         "                       first send WM_USER with mp1 7 to that handle and\n"
         "                       print \"call-back answer N\"\n"
         "  --receive            take file drops: on a posted WM_USER+1 read the segment\n"
         "                       that mp1 names and print\n"
         "                       \"drop head HH HH HH HH HH HH HH HH path PATH\", the\n"
         "                       path's bytes as they are, or \"drop unreachable ...\";\n"
         "                       the query WM_USER is answered with --answer\n"
         "  --help               this text");
}

Parsed parse_options(int argc, char **argv, PeerOptions &options)
{
    for (int at = 1; at < argc; ++at) {
        const char *option = argv[at];
        long values[4];
        if (strcmp(option, "--help") == 0) return Parsed::Help;
        if (strcmp(option, "--title") == 0) {
            if (at + 1 >= argc) {
                wrong("missing value after", option);
                return Parsed::Wrong;
            }
            // The next argument is taken whatever it looks like, even if it starts with dashes.
            options.title = argv[++at];
        } else if (strcmp(option, "--at") == 0) {
            // The values go to a local array first, so a bad fourth number leaves the place in
            // options untouched.
            if (!numbers(argc, argv, at, values, 4)) return Parsed::Wrong;
            options.x = values[0];
            options.y = values[1];
            options.cx = values[2];
            options.cy = values[3];
        } else if (strcmp(option, "--answer") == 0) {
            if (!numbers(argc, argv, at, values, 1)) return Parsed::Wrong;
            // A negative number wraps: -1 becomes the largest ULONG.
            options.answer = static_cast<ULONG>(values[0]);
        } else if (strcmp(option, "--control") == 0) {
            options.control = true;
        } else if (strcmp(option, "--silent") == 0) {
            options.silent = true;
        } else if (strcmp(option, "--call-back") == 0) {
            options.call_back = true;
        } else if (strcmp(option, "--receive") == 0) {
            options.receive = true;
        } else {
            wrong("unknown option", option);
            return Parsed::Wrong;
        }
    }
    return Parsed::Run;
}
