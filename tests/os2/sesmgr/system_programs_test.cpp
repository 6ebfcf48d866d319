// E.EXE and FVP.EXE, the platform's editor and file viewer: which host
// program each one starts, from the user's variables and what PATH holds,
// with a display or without; and what a start says when there is none.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs a table of starts against a c/bin that holds just the stubs each case lists, and checks
// which one ran and with which words. For each case the loop removes the old record, rebuilds
// c/bin, sets the display, the emulator and the three program variables, and calls start. The stub
// that runs writes its name and arguments, which are compared with the case's words once expand
// has turned the marked ones into host paths. NoDisplay unsets DISPLAY and TERMINAL, Emulator sets
// both, and DisplayOnly sets DISPLAY alone.
enum class Place { NoDisplay, Emulator, DisplayOnly };

// One row is a whole environment with its outcome. When rc is an error, ran stays empty and the
// status alone is checked.
struct Case {
    const char *what;
    const char *name;
    const char *inputs;
    // Null and "" are different cases: null unsets the variable, while "" leaves it set but empty,
    // and the start must then go on to the next choice.
    const char *visual; // null: unset
    const char *editor;
    const char *pager;
    // The stubs in c/bin; a leading "-" makes one that cannot be run.
    std::vector<std::string> onPath;
    Place place;
    USHORT rc;
    // What ran: its name, then each argument; "@x" stands for the host path
    // of c/bin/x, "@note" for the file's.
    std::vector<std::string> ran;
};

const char *const EDIT = "E.EXE";
const char *const VIEW = "FVP.EXE";
const char *const NOTE = "C:\\DOCS\\NOTE.TXT";
// The same program and file as EDIT with NOTE, but behind CMD.EXE, so that both ways in are held
// to the same choice and the same errors.
const char *const EDIT_BY_PROCESSOR = " /C E.EXE C:\\DOCS\\NOTE.TXT";
const char *const VIEW_BY_PROCESSOR = " /C FVP.EXE C:\\DOCS\\NOTE.TXT";

class SystemPrograms : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        tree.file("c/docs/NOTE.TXT");
        tree.dir("c/bin");
        // Kept outside c/bin, so only_on_path does not delete it and it can be found only through
        // the full path in TERMINAL. It records its arguments without running the command after
        // -e, so in the emulator cases the editor or pager itself never runs.
        stub("emu/term");
        // PATH names the directory c/bin, not its contents, so each case can refill it without
        // setting PATH again. A real vi or less on the host cannot be picked.
        path_of_the_tree_only();
        map_drives("C=@/c", "c");
    }

    // A script that writes its own name and its arguments, one a line, into
    // record.txt at the tree's root.
    void stub(const std::string &relative, bool runnable = true) const
    {
        const std::string record = tree.host("record.txt");
        // Unlike the fixture's recorder, this writes the script's name without its directory, so
        // /x/c/bin/vi gives "vi", and the arguments without brackets. It moves the finished file
        // into place, which needs the mv that path_of_the_tree_only links.
        tree.file(relative, "#!/bin/sh\n"
                            "out='" +
                                record +
                                "'\n"
                                "{ printf '%s\\n' \"${0##*/}\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
                                "> \"$out.part\"\n"
                                "mv \"$out.part\" \"$out\"\n");
        // Without any execute bit the file is there but cannot be run, which is what a name
        // beginning with "-" asks for.
        fs::permissions(tree.host(relative), runnable ? fs::perms::owner_all : fs::perms::owner_read);
    }

    void only_on_path(const std::vector<std::string> &programs) const
    {
        // Emptied first, so no stub from the case before can be chosen.
        fs::remove_all(tree.host("c/bin"));
        tree.dir("c/bin");
        for (const std::string &program : programs) {
            // The name must not be empty, since front is read. "-vis" gives runnable false and a
            // stub called "vis"; "ed" keeps its whole name and can run.
            const bool runnable = program.front() != '-';
            stub("c/bin/" + program.substr(runnable ? 0 : 1), runnable);
        }
    }

    void place(Place where) const
    {
        set_or_unset("DISPLAY", where == Place::NoDisplay ? nullptr : ":99");
        // The pointer stays good for the call, because a temporary string lives to the end of the
        // full expression and setenv copies the value.
        set_or_unset("TERMINAL", where == Place::Emulator ? tree.host("emu/term").c_str() : nullptr);
    }

    std::string expand(const std::string &word) const
    {
        // Must come before the general "@" rule, which would look for a program c/bin/note.
        if (word == "@note") return fs::canonical(tree.host("c/docs/NOTE.TXT")).string();
        // "@vi" becomes the canonical path of c/bin/vi. The emulator is handed the program by full
        // path, whereas a stub that runs itself records its bare name. A stub missing from onPath
        // makes canonical throw.
        if (word.front() == '@') return fs::canonical(tree.host("c/bin/" + word.substr(1))).string();
        return word;
    }
};

TEST_F(SystemPrograms, StartTheFirstProgramThatIsThere)
{
    // Holds every editor the start may choose, so a case using it shows that the variable wins by
    // order and not because the others are absent. "vis" and "ed" are reached only through VISUAL
    // and EDITOR.
    const std::vector<std::string> everyEditor = {"vis", "ed", "sensible-editor", "editor", "xdg-open", "vi"};
    // The same for the viewer, where "pg" is reached only through PAGER.
    const std::vector<std::string> everyPager = {"pg", "sensible-pager", "pager", "less", "more", "xdg-open"};
    // Rows for the editor come first, then those for the viewer. For the editor, VISUAL, EDITOR
    // and sensible-editor come before the opener, and the opener before vi, but it counts only on
    // a display. For the viewer a pager comes before the opener, except where a display has no
    // emulator: there the opener wins, as with "pg" and "xdg-open" under DisplayOnly.
    // ERROR_NO_TERMINAL means a program was found but had nowhere to run; ERROR_NO_EDITOR and
    // ERROR_NO_FILE_VIEWER mean none was found.
    const Case cases[] = {
        {"$VISUAL first, with its words",
         EDIT,
         NOTE,
         "vis -w",
         "ed",
         nullptr,
         everyEditor,
         Place::NoDisplay,
         NO_ERROR,
         {"vis", "-w", "@note"}},
        {"$EDITOR without $VISUAL",
         EDIT,
         NOTE,
         nullptr,
         "ed",
         nullptr,
         everyEditor,
         Place::NoDisplay,
         NO_ERROR,
         {"ed", "@note"}},
        {"an empty $VISUAL names nothing",
         EDIT,
         NOTE,
         "",
         "ed",
         nullptr,
         everyEditor,
         Place::NoDisplay,
         NO_ERROR,
         {"ed", "@note"}},
        {"$VISUAL naming no program gives way",
         EDIT,
         NOTE,
         "no-such-editor -x",
         "ed",
         nullptr,
         {"ed", "vi"},
         Place::NoDisplay,
         NO_ERROR,
         {"ed", "@note"}},
        {"$VISUAL naming a file that cannot run gives way",
         EDIT,
         NOTE,
         "vis",
         "ed",
         nullptr,
         {"-vis", "ed"},
         Place::NoDisplay,
         NO_ERROR,
         {"ed", "@note"}},
        {"sensible-editor without the variables",
         EDIT,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"sensible-editor", "editor", "xdg-open", "vi"},
         Place::NoDisplay,
         NO_ERROR,
         {"sensible-editor", "@note"}},
        {"editor without sensible-editor",
         EDIT,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"editor", "vi"},
         Place::NoDisplay,
         NO_ERROR,
         {"editor", "@note"}},
        {"only vi, through the command processor",
         "CMD.EXE",
         EDIT_BY_PROCESSOR,
         nullptr,
         nullptr,
         nullptr,
         {"vi"},
         Place::NoDisplay,
         NO_ERROR,
         {"vi", "@note"}},
        {"no opener without a display",
         EDIT,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"xdg-open", "vi"},
         Place::NoDisplay,
         NO_ERROR,
         {"vi", "@note"}},
        {"the opener on a display, in a window of its own",
         EDIT,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"xdg-open", "vi"},
         Place::Emulator,
         NO_ERROR,
         {"xdg-open", "@note"}},
        {"sensible-editor before the opener, in the emulator",
         EDIT,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"sensible-editor", "xdg-open"},
         Place::Emulator,
         NO_ERROR,
         {"term", "-e", "@sensible-editor", "@note"}},
        {"vi in the emulator",
         EDIT,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"vi"},
         Place::Emulator,
         NO_ERROR,
         {"term", "-e", "@vi", "@note"}},
        {"vi on a display without an emulator",
         EDIT,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"vi"},
         Place::DisplayOnly,
         ERROR_NO_TERMINAL,
         {}},
        {"no editor", EDIT, NOTE, nullptr, nullptr, nullptr, {}, Place::NoDisplay, ERROR_NO_EDITOR, {}},
        {"no editor through the command processor",
         "CMD.EXE",
         EDIT_BY_PROCESSOR,
         "no-such-editor",
         nullptr,
         nullptr,
         {},
         Place::NoDisplay,
         ERROR_NO_EDITOR,
         {}},
        {"no editor but the opener, without a display",
         EDIT,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"xdg-open"},
         Place::NoDisplay,
         ERROR_NO_EDITOR,
         {}},
        {"no editor on a display", EDIT, NOTE, nullptr, nullptr, nullptr, {}, Place::Emulator, ERROR_NO_EDITOR, {}},

        {"$PAGER first, with its words",
         VIEW,
         NOTE,
         nullptr,
         nullptr,
         "pg -R",
         everyPager,
         Place::NoDisplay,
         NO_ERROR,
         {"pg", "-R", "@note"}},
        {"$PAGER naming no program gives way",
         VIEW,
         NOTE,
         nullptr,
         nullptr,
         "no-such-pager",
         {"less"},
         Place::NoDisplay,
         NO_ERROR,
         {"less", "@note"}},
        {"sensible-pager without $PAGER",
         VIEW,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"sensible-pager", "pager", "less", "more"},
         Place::NoDisplay,
         NO_ERROR,
         {"sensible-pager", "@note"}},
        {"pager",
         VIEW,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"pager", "less", "more"},
         Place::NoDisplay,
         NO_ERROR,
         {"pager", "@note"}},
        {"less",
         "CMD.EXE",
         VIEW_BY_PROCESSOR,
         nullptr,
         nullptr,
         nullptr,
         {"less", "more"},
         Place::NoDisplay,
         NO_ERROR,
         {"less", "@note"}},
        {"more", VIEW, NOTE, nullptr, nullptr, nullptr, {"more"}, Place::NoDisplay, NO_ERROR, {"more", "@note"}},
        {"the pager in the emulator before the opener",
         VIEW,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"less", "xdg-open"},
         Place::Emulator,
         NO_ERROR,
         {"term", "-e", "@less", "@note"}},
        {"the opener where a display gives no terminal",
         VIEW,
         NOTE,
         nullptr,
         nullptr,
         "pg",
         {"pg", "xdg-open"},
         Place::DisplayOnly,
         NO_ERROR,
         {"xdg-open", "@note"}},
        {"the pager on a display with neither an emulator nor an opener",
         VIEW,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"less"},
         Place::DisplayOnly,
         ERROR_NO_TERMINAL,
         {}},
        {"the opener at last",
         VIEW,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"xdg-open"},
         Place::Emulator,
         NO_ERROR,
         {"xdg-open", "@note"}},
        {"no file viewer", VIEW, NOTE, nullptr, nullptr, nullptr, {}, Place::NoDisplay, ERROR_NO_FILE_VIEWER, {}},
        {"no file viewer through the command processor",
         "CMD.EXE",
         VIEW_BY_PROCESSOR,
         nullptr,
         nullptr,
         "no-such-pager",
         {},
         Place::NoDisplay,
         ERROR_NO_FILE_VIEWER,
         {}},
        {"no file viewer but the opener, without a display",
         VIEW,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {"xdg-open"},
         Place::NoDisplay,
         ERROR_NO_FILE_VIEWER,
         {}},
        {"no file viewer on a display",
         VIEW,
         NOTE,
         nullptr,
         nullptr,
         nullptr,
         {},
         Place::DisplayOnly,
         ERROR_NO_FILE_VIEWER,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Needed before each start, because wait_for_record takes any file already there as the
        // answer.
        fs::remove(tree.host("record.txt"));
        only_on_path(c.onPath);
        place(c.place);
        // All three variables are set or unset in every case, so none carries over from the row
        // before.
        set_or_unset("VISUAL", c.visual);
        set_or_unset("EDITOR", c.editor);
        set_or_unset("PAGER", c.pager);

        const USHORT rc = start(c.name, c.inputs);
        // Does not stop the test on a mismatch, so the remaining rows still run and SCOPED_TRACE
        // names the one that failed.
        EXPECT_EQ(rc, c.rc);
        // Tests what the start returned, not what the row expects: after an error no record is
        // due, and waiting for one would last the full 30 seconds.
        if (rc != NO_ERROR) continue;
        // Also what started in error is waited for, so that it writes no
        // record into the next case.
        const std::vector<std::string> record = wait_for_record();
        std::vector<std::string> expected;
        // Turns {"term", "-e", "@vi", "@note"} into the two plain words followed by two host
        // paths, in the order the stub writes its lines.
        for (const std::string &word : c.ran)
            expected.push_back(expand(word));
        // A row that expected an error but started has already failed at the status check; its ran
        // is empty, so comparing it would only add a second failure.
        if (c.rc == NO_ERROR) EXPECT_EQ(record, expected);
    }
}

} // namespace
