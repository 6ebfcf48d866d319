// Edition 4.30, the whole program: what sets it apart from the other
// editions, read where the program's behaviour differs between them.
#pragma once

namespace edition {

// The dialog frame's title.
constexpr char title[] = "FOSSIK";
// The About box's whole text: the program, its version and its makers.
constexpr char about[] = "FOSSIK v4.30  Finds files by name and by the text they hold, on every drive.  "
                         "Written by the FOSSIK developers.";

} // namespace edition
