#include "encoding.h"

#include <clocale>
#include <cstring>
#include <string>

#include <langinfo.h>

namespace tty {

namespace {

Encoding chosen = Encoding::Bytes;

}  // namespace

void choose_encoding()
{
    const char *before = setlocale(LC_ALL, nullptr);
    const std::string previous = before != nullptr ? before : "C";
    if (setlocale(LC_ALL, "") != nullptr && strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
        chosen = Encoding::Utf8;
        return;
    }
    setlocale(LC_ALL, previous.c_str());
    chosen = Encoding::Bytes;
}

Encoding terminal_encoding() { return chosen; }

}  // namespace tty
