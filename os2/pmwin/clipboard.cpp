#include "clipboard.h"

#include <new>

namespace {

std::string &contents()
{
    static std::string text;
    return text;
}

}  // namespace

const std::string &clipboard_text()
{
    return contents();
}

bool clipboard_set_text(const std::string &text)
{
    try {
        contents() = text;
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}
