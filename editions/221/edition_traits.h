// Edition 2.21, a finder of files by name alone: its list holds bare paths,
// sorted, and it has no text search, help, drag, tones or resizing. What it
// does as 4.30 does is not named here (traits.h).
#pragma once

#include "traits.h"

inline constexpr EditionTraits edition{
    .title = "FOSSIK v2.21",
    // The author credit alone.
    .about = "Written by the FOSSIK developers.",
    .hit_line_details = false,
    .found_text_lines = false,
    .hit_line_order = LIT_SORTASCENDING,
    .text_search = false,
    .search_options = false,
    .stops_when_list_full = false,
    .search_aborted = "Search Aborted... ",
    .files_found = " file(s) found.                      ",
    .empty_location = "",
    .entry_limit = 79,
    .refocus_after_every_command = true,
    .help = false,
    .drag = false,
    .drop_refused = "",
    .beeps = false,
    .resizable = false,
    .eyes_x = 250,
    .profile_minimise_keyword = true,
    .browse_program = "FVP.EXE",
    .independent_sessions = true,
    .execute_in_files_directory = false,
    .edit_failed = "%d = RC from %s PROBABLE CAUSE: Editor %s not found.  Please verify that %s is valid. ",
    .browse_failed = "%d = RC from %s PROBABLE CAUSE: Browse program %s not found.  Please verify that %s is valid.",
    .command_upper_cased = true,
    .slash_marks_path = false,
    .command_in_own_session = true,
};
