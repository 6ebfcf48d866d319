#include "control_kind.h"

namespace {

// The static styles are values, not flags, in the low bits.
constexpr ULONG STATIC_TYPE_MASK = 0x7F;

} // namespace

std::string control_kind(USHORT code, ULONG style)
{
    if (code & DLGC_STATIC) return (style & STATIC_TYPE_MASK) == SS_GROUPBOX ? "groupbox" : "static";
    if (code & DLGC_ENTRYFIELD) return "entry";
    if (code & DLGC_PUSHBUTTON) return "push";
    if (code & DLGC_CHECKBOX) return "check";
    if (code & DLGC_RADIOBUTTON) return "radio";
    if (code & DLGC_LISTBOX) return "list";
    return "other";
}
