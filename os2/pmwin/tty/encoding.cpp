#include "encoding.h"

#include <clocale>
#include <cstring>
#include <string>

#include <langinfo.h>

namespace tty {

namespace {

Encoding chosen = Encoding::Bytes;

} // namespace

// Only the character type is taken from the environment: the terminal's
// encoding is all the driver needs, and the program's messages, numbers and
// orders stay those of the C locale in any language.
void choose_encoding()
{
    const char *before = setlocale(LC_CTYPE, nullptr);
    const std::string previous = before != nullptr ? before : "C";
    if (setlocale(LC_CTYPE, "") != nullptr && strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
        chosen = Encoding::Utf8;
        return;
    }
    setlocale(LC_CTYPE, previous.c_str());
    chosen = Encoding::Bytes;
}

Encoding terminal_encoding() { return chosen; }

} // namespace tty
