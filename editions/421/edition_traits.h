// Edition 4.21, the program before the Search Options: it always searches
// subdirectories, ignores case and stops reading a file at the text's first
// occurrence; a few texts, the browse program and the drag's refusal differ.
// Read where the program's behaviour differs between the editions.
#pragma once

#include "pmwin.h"

namespace edition {

// The dialog frame's title.
constexpr char title[] = "FOSSIK";
// The About box's whole text: the program, its version and its makers.
constexpr char about[] = "FOSSIK v4.21, written by the FOSSIK developers.";

// A hit line carries the file's date, time and size before its path.
constexpr bool hit_line_details = true;
// No found-text lines: every line of the list is a hit line, and a file's
// scan ends at the text's first occurrence.
constexpr bool found_text_lines = false;
// Every new hit line goes to its place in descending order.
constexpr SHORT hit_line_order = LIT_SORTDESCENDING;

// The dialog has the search text entry, and the command line's further
// arguments are the search text.
constexpr bool text_search = true;
// No Search Options: the flags keep their first values, so subdirectories
// are always searched and case always ignored.
constexpr bool search_options = false;
// A search stops when the list box takes no more lines, and says so.
constexpr bool stops_when_list_full = true;
// The status line's last text: how a search ended, the count, and the
// blanks that clear what a longer text left.
constexpr char search_aborted[] = "Search aborted... ";
constexpr char files_found[] = " file(s) found.            ";
// What Search with an empty location tells the user; empty: nothing.
constexpr char empty_location[] = "You must enter a filename to search for before FOSSIK can begin searching.";
// The most characters the user types into the location and command entries.
constexpr SHORT entry_limit = 119;
// Focus goes back to the location entry after every command, not only after
// a search.
constexpr bool refocus_after_every_command = false;

// The program has help: its instance, the system menu's Help item and the
// help tables.
constexpr bool help = true;
// Mouse button 2 drags the selected file to another program.
constexpr bool drag = true;
// A drag released over a window that takes no file name says so, over the
// search dialog itself too.
constexpr char drop_refused[] = "FOSSIK drag and drop support cannot recognize the receiving application.";
constexpr bool drop_refused_over_dialog = true;
// Double-clicks sound tones, and the profile's QUIET stops them.
constexpr bool beeps = true;
// The user may resize the dialog, and the list follows its width; the eyes
// are drawn at its middle.
constexpr bool resizable = true;
// Where the eyes are drawn when the dialog keeps its size.
constexpr SHORT eyes_x = 0;

// The profile's keyword is MINIMIZE, which asks for a minimised window also
// after a search given on the command line; a start without a location is
// always minimised. Otherwise the keyword is MAXIMIZE, which opens the window
// normal on a start without a location.
constexpr bool profile_minimise_keyword = false;
// The browse program until the profile names one.
constexpr char browse_program[] = "FVP.EXE";

// Sessions are independent of the program, started from the short record;
// otherwise they are the program's children and inherit its environment.
constexpr bool independent_sessions = false;
// Execute first makes the file's drive and directory current.
constexpr bool execute_in_files_directory = true;
// The failure texts of Edit and Browse, pieced from the return code, the
// program twice and the profile's name; the Edit text ends with a blank.
constexpr char edit_failed[] = "%d = RC from %s PROBABLE CAUSE: Editor %s not found.  Please verify that %s is valid. ";
constexpr char browse_failed[] =
    "%d = RC from %s PROBABLE CAUSE: Browse program %s not found.  Please verify that %s is valid.";

// The File Command dialog upper-cases the typed command before it uses it.
constexpr bool command_upper_cased = false;
// "/" marks the path's place when the command holds no "@".
constexpr bool slash_marks_path = true;
// Each command is started in a session of its own ("START /C ") and not
// waited for; its failure shows the return code and the text started.
// Otherwise the dialog waits for each command.
constexpr bool command_in_own_session = false;

} // namespace edition
