// Edition 4.21, the program before the Search Options: it always searches
// subdirectories, ignores case and stops reading a file at the text's first
// occurrence; a few texts, the browse program and the drag's refusal differ.
// What it does as 4.30 does is not named here (traits.h).
#pragma once

#include "traits.h"

inline constexpr EditionTraits edition{
    .about = "FOSSIK v4.21, written by the FOSSIK developers.",
    .found_text_lines = false,
    .search_options = false,
    .empty_location = "You must enter a filename to search for before FOSSIK can begin searching.",
    .drop_refused = "FOSSIK drag and drop support cannot recognize the receiving application.",
    .drop_refused_over_dialog = true,
    .browse_program = "FVP.EXE",
    // Pieced otherwise than 4.30's; the Edit text ends with a blank.
    .edit_failed = "%d = RC from %s PROBABLE CAUSE: Editor %s not found.  Please verify that %s is valid. ",
    .browse_failed = "%d = RC from %s PROBABLE CAUSE: Browse program %s not found.  Please verify that %s is valid.",
};
