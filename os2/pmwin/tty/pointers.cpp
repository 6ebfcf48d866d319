/*
 * Looks up a pointer's sign by id in one of two constant tables. The views returned refer to
 * string literals, so they never dangle.
 */
#include "pointers.h"

#include <array>

#include "pointer.h"

namespace tty {

namespace {

struct Sign {
    int id;
    std::string_view sign;
};

constexpr std::array resource_signs = {
    Sign{350, "oo"},
    Sign{255, "oo"},
    Sign{254, "<<"},
};

constexpr std::array system_signs = {
    Sign{SPTR_ARROW, "^\\"},  Sign{SPTR_TEXT, "I "}, Sign{SPTR_WAIT, ".."},    Sign{SPTR_MOVE, "<>"},
    Sign{SPTR_ILLEGAL, "(/"}, Sign{SPTR_FILE, "[]"}, Sign{SPTR_PROGRAM, "[>"},
};

template <size_t N> std::string_view find_sign(const std::array<Sign, N> &signs, int id, std::string_view otherwise)
{
    for (const Sign &s : signs)
        if (s.id == id) return s.sign;
    return otherwise;
}

} // namespace

std::string_view pointer_sign(HPOINTER hptr)
{
    const PointerInfo *info = pm_pointer(hptr);
    if (info == nullptr) return {};
    // A nonzero resource id takes precedence over the system id: 254 gives "<<", and an id not in
    // the table gives "##" without trying the system signs.
    if (info->resource != 0) return find_sign(resource_signs, info->resource, "##");
    return find_sign(system_signs, info->system, "**");
}

} // namespace tty
