// Edition 2.21, a finder of files by name alone: its list holds bare paths,
// sorted, and it has no text search, help, drag, tones or resizing. Read
// where the program's behaviour differs between the editions.
#pragma once

#include "pmwin.h"

namespace edition {

constexpr char title[] = "FOSSIK v2.21";
// The author credit alone.
constexpr char about[] = "Written by the FOSSIK developers.";

constexpr bool hit_line_details = false;
constexpr bool found_text_lines = false;
constexpr SHORT hit_line_order = LIT_SORTASCENDING;

constexpr bool text_search = false;
constexpr bool search_options = false;
// Every match counts, whether or not the list took its line.
constexpr bool stops_when_list_full = false;
constexpr char search_aborted[] = "Search Aborted... ";
constexpr char files_found[] = " file(s) found.                      ";
constexpr char empty_location[] = "";
constexpr SHORT entry_limit = 79;
constexpr bool refocus_after_every_command = true;

constexpr bool help = false;
// Button 2 gets the default processing.
constexpr bool drag = false;
// No drag: nothing is refused.
constexpr char drop_refused[] = "";
constexpr bool drop_refused_over_dialog = false;
constexpr bool beeps = false;
constexpr bool resizable = false;
constexpr SHORT eyes_x = 250;

constexpr bool profile_minimise_keyword = true;
constexpr char browse_program[] = "FVP.EXE";

constexpr bool independent_sessions = true;
constexpr bool execute_in_files_directory = false;
constexpr char edit_failed[] = "%d = RC from %s PROBABLE CAUSE: Editor %s not found.  Please verify that %s is valid. ";
constexpr char browse_failed[] =
    "%d = RC from %s PROBABLE CAUSE: Browse program %s not found.  Please verify that %s is valid.";

constexpr bool command_upper_cased = true;
constexpr bool slash_marks_path = false;
constexpr bool command_in_own_session = true;

} // namespace edition
