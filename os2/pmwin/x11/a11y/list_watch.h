// How a list box's lines changed since they were last looked at. A line's
// object is named by its index and by the list's generation, which goes up
// whenever lines were taken away, changed or put between others: a client
// that holds an old line's object then asks for one that is gone, never
// for the line that took its index. Lines added at the end keep the
// generation.
#pragma once

#include <cstddef>
#include <vector>

#include "pmwin.h"

ULONG list_generation(HWND list);

struct ListChange {
    bool first_look = false; // the list was not looked at before
    bool renumbered = false; // the generation went up
    size_t old_count = 0;
    size_t count = 0;
};
// Compares the lines with those of the last look, and keeps these.
ListChange look_at_lines(HWND list);
// Forgets every list, or every list but those among the windows given:
// lists seen again start from their lines then.
void forget_lists();
void forget_lists_but(const std::vector<HWND> &windows);
