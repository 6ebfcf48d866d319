// The last step of every start: the program replaces the child with a clean
// slate. Layer-internal.
#pragma once

namespace sesmgr {

// Closes the caller's descriptors on exec (the display connection among
// them) but those that pass deep paths, restores default signal handling and an empty mask, and execs
// argv; on failure writes errno to report and ends the child. Only
// async-signal-safe calls: for a child between fork and exec.
[[noreturn]] void clean_exec(char *const argv[], int report);

} // namespace sesmgr
