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

// The dialog has the search text entry, and the command line's further
// arguments are the search text.
constexpr bool text_search = true;
// The dialog has the Search Options check boxes.
constexpr bool search_options = true;
// A search stops when the list box takes no more lines, and says so.
constexpr bool stops_when_list_full = true;
// The status line's last text: how a search ended, the count, and the
// blanks that clear what a longer text left.
constexpr char search_aborted[] = "Search aborted... ";
constexpr char files_found[] = " file(s) found.            ";
// What Search with an empty location tells the user; empty: nothing.
constexpr char empty_location[] = "You must enter a filename to search for before search can begin.";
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
// A drag released over a window that takes no file name says so; over the
// search dialog itself, only where the edition says.
constexpr char drop_refused[] = "The receiving application does not respond to FOSSIK's drag & drop msgs.";
constexpr bool drop_refused_over_dialog = false;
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
constexpr char browse_program[] = "E.EXE";

// Sessions are independent of the program, started from the short record;
// otherwise they are the program's children and inherit its environment.
constexpr bool independent_sessions = false;
// Execute first makes the file's drive and directory current.
constexpr bool execute_in_files_directory = true;
// The failure texts of Edit and Browse, formed from the return code, the
// program twice and the profile's name.
constexpr char edit_failed[] = "RC= %d from %s. Probable cause: Editor %s not found.  Please verify that %s is valid.";
constexpr char browse_failed[] =
    "RC= %d from %s. Probable cause: Browse program %s not found.  Please verify that %s is valid.";

// The File Command dialog upper-cases the typed command before it uses it.
constexpr bool command_upper_cased = false;
// "/" marks the path's place when the command holds no "@".
constexpr bool slash_marks_path = true;
// Each command is started in a session of its own ("START /C ") and not
// waited for; its failure shows the return code and the text started.
// Otherwise the dialog waits for each command.
constexpr bool command_in_own_session = false;

} // namespace edition
