// Every way the editions differ, declared once, each with 4.30's value: an
// edition's edition_traits.h names only what it does otherwise. Read where
// the program's behaviour differs between the editions, as `edition.x`.
#pragma once

#include "pmwin.h"

struct EditionTraits {
    // The dialog frame's title.
    const char *title = "FOSSIK";
    // The About box's whole text: the program, its version and its makers.
    const char *about = "FOSSIK v4.30  Finds files by name and by the text they hold, on every drive.  "
                        "Written by the FOSSIK developers.";

    // A hit line carries the file's date, time and size before its path;
    // otherwise it is the bare path.
    bool hit_line_details = true;
    // The search can show where the text occurs, in found-text lines; lines
    // that begin with "-" are then no files. Otherwise every line of the list
    // is a hit line, and a file's scan ends at the text's first occurrence.
    bool found_text_lines = true;
    // Where a new hit line goes in the list while no found text is shown.
    SHORT hit_line_order = LIT_SORTDESCENDING;

    // The dialog has the search text entry, and the command line's further
    // arguments are the search text.
    bool text_search = true;
    // The dialog has the Search Options check boxes. Otherwise the flags keep
    // their first values: subdirectories are always searched and case always
    // ignored.
    bool search_options = true;
    // A search stops when the list box takes no more lines, and says so.
    // Otherwise every match counts, whether or not the list took its line.
    bool stops_when_list_full = true;
    // The status line's last text: how a search ended, the count, and the
    // blanks that clear what a longer text left.
    const char *search_aborted = "Search aborted... ";
    const char *files_found = " file(s) found.            ";
    // What Search with an empty location tells the user; empty: nothing.
    const char *empty_location = "You must enter a filename to search for before search can begin.";
    // The most characters the user types into the location and command entries.
    SHORT entry_limit = 119;
    // Focus goes back to the location entry after every command, not only after
    // a search.
    bool refocus_after_every_command = false;

    // The program has help: its instance, the system menu's Help item and the
    // help tables.
    bool help = true;
    // Mouse button 2 drags the selected file to another program; otherwise it
    // gets the default processing.
    bool drag = true;
    // A drag released over a window that takes no file name says so (empty:
    // nothing is said); over the search dialog itself, only where the edition
    // says.
    const char *drop_refused = "The receiving application does not respond to FOSSIK's drag & drop msgs.";
    bool drop_refused_over_dialog = false;
    // Double-clicks sound tones, and the profile's QUIET stops them.
    bool beeps = true;
    // The user may resize the dialog, and the list follows its width; the eyes
    // are drawn at its middle.
    bool resizable = true;
    // Where the eyes are drawn when the dialog keeps its size.
    SHORT eyes_x = 0;

    // The profile's keyword is MINIMIZE, which asks for a minimised window also
    // after a search given on the command line; a start without a location is
    // always minimised. Otherwise the keyword is MAXIMIZE, which opens the window
    // normal on a start without a location.
    bool profile_minimise_keyword = false;
    // The browse program until the profile names one.
    const char *browse_program = "E.EXE";

    // Sessions are independent of the program, started from the short record;
    // otherwise they are the program's children and inherit its environment.
    bool independent_sessions = false;
    // Execute first makes the file's drive and directory current.
    bool execute_in_files_directory = true;
    // The failure texts of Edit and Browse, formed from the return code, the
    // program twice and the profile's name.
    const char *edit_failed = "RC= %d from %s. Probable cause: Editor %s not found.  Please verify that %s is valid.";
    const char *browse_failed =
        "RC= %d from %s. Probable cause: Browse program %s not found.  Please verify that %s is valid.";

    // The File Command dialog upper-cases the typed command before it uses it.
    bool command_upper_cased = false;
    // "/" marks the path's place when the command holds no "@".
    bool slash_marks_path = true;
    // Each command is started in a session of its own ("START /C ") and not
    // waited for; its failure shows the return code and the text started.
    // Otherwise the dialog waits for each command.
    bool command_in_own_session = false;
};
