#include "program_name.h"

#include <cstddef>

#include "program.h"

namespace crt {

namespace {

bool is_name_byte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '+' || c == '-';
}

} // namespace

void name_host_program(CommandWord &first)
{
    size_t end = 0;
    while (end < first.text.size() && !first.quoted[end] && is_name_byte(first.text[end]))
        ++end;
    if (end == 0) return;
    // The name must end the word or meet an operator: "LS;x" names ls,
    // "LS$X" names no program of its own.
    if (end < first.text.size()) {
        if (first.quoted[end] || !is_operator(first.text[end])) return;
    }
    const std::string found = sesmgr::host_program_name(std::string_view(first.text).substr(0, end));
    first.text.replace(0, end, found);
    first.quoted.erase(first.quoted.begin(), first.quoted.begin() + static_cast<std::ptrdiff_t>(end));
    first.quoted.insert(first.quoted.begin(), found.size(), false);
}

} // namespace crt
