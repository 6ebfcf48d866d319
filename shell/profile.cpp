// Reads FOSSIK.PRO from the current directory, the data path or the program
// path: the first line that is not a comment names the browse program, the
// second the editor. At the start of any line MAXIMIZE switches off the
// start-up minimise and QUIET the tones; in an edition whose keyword is
// MINIMIZE, that keyword minimises also a start with a location. Lines end at
// LF, CR LF or a lone CR, and a line of any length counts once, by its first
// bytes.

#include <cstring>

#include "bounded.h"
#include "crt.h"
#include "edition_traits.h"
#include "profile.h"
#include "showmsg.h"
#include "state.h"

namespace {

// Program names keep their first 61 characters.
constexpr size_t CCHPROGRAMNAME = 61;

FILE *open_found(USHORT control, const char *variable, const char *name, char *path, USHORT size)
{
    if (DosSearchPath(control, variable, name, reinterpret_cast<PBYTE>(path), size) != NO_ERROR) return nullptr;
    return crt::fopen(path, "r");
}

// One line into line[size], whatever its length: the bytes past the buffer
// are read and dropped, so that the tail of a long line never counts as a
// line of its own. A line ends at LF or at a lone CR (text mode has made
// each CR LF one LF). False at the end of the file, and on a read error,
// whose half-read line is dropped.
bool readline(FILE *file, char *line, size_t size)
{
    size_t used = 0;
    bool any = false;
    int c;
    while ((c = getc(file)) != EOF) {
        any = true;
        if (c == '\n' || c == '\r') break;
        if (used + 1 < size) line[used++] = static_cast<char>(c);
    }
    line[used] = '\0';
    return any && !ferror(file);
}

} // namespace

void ReadProfile(HWND hwndOwner, const char *name)
{
    char line[1024];
    FILE *file = open_found(SEARCH_CUR_DIRECTORY | SEARCH_ENVIRONMENT, "DPATH", name, line, sizeof line);
    if (file == nullptr) file = open_found(SEARCH_ENVIRONMENT, "PATH", name, line, sizeof line);
    if (file == nullptr) {
        char message[CCHTEXT];
        textfmt(message, sizeof message, "Unable to read %s.  Using programmed defaults.", name);
        ShowMsg(hwndOwner, message);
        return;
    }

    int turn = 1; // 1: browse program, 2: editor, 3: both named
    while (readline(file, line, sizeof line)) {
        if (line[0] == '*') continue;
        if (turn <= 2) {
            if (line[0] != '\0') {
                char *program = turn == 1 ? browsepgm : editpgm;
                textcpy(program, CCHPROGRAMNAME + 1, line);
            }
            ++turn;
        }
        textupper(line);
        if constexpr (edition.profile_minimise_keyword) {
            if (strncmp(line, "MINIMIZE", 8) == 0) minflag = 1;
        } else if (strncmp(line, "MAXIMIZE", 8) == 0) {
            minflag = 0;
        }
        if (edition.beeps && strncmp(line, "QUIET", 5) == 0) noisy = 0;
    }
    fclose(file);
}
