// Edition 4.30, the whole program: what sets it apart from the other
// editions, read where the program's behaviour differs between them.
#pragma once

#include "pmwin.h"

namespace edition {

// The dialog frame's title.
constexpr char title[] = "FOSSIK";
// The About box's whole text: the program, its version and its makers.
constexpr char about[] = "FOSSIK v4.30  Finds files by name and by the text they hold, on every drive.  "
                         "Written by the FOSSIK developers.";

// A hit line carries the file's date, time and size before its path.
constexpr bool hit_line_details = true;
// The search can show where the text occurs, in found-text lines; lines
// that begin with "-" are then no files.
constexpr bool found_text_lines = true;
// Where a new hit line goes in the list while no found text is shown.
constexpr SHORT hit_line_order = LIT_SORTDESCENDING;

} // namespace edition
