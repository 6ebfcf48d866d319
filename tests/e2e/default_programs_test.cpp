// Edit and Browse with the default editor E.EXE and file viewer FVP.EXE, in
// the real program: the program that stands for each one gets the file, and
// with none there the message names the variables to set; a program that the
// profile names and that is missing keeps the message that blames the
// profile.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;

// Records its working directory and each argument, one a line.
const std::string RECORDER =
    "#!/bin/sh\npwd > \"$0.out.tmp\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.out.tmp\"\n"
    "mv \"$0.out.tmp\" \"$0.out\"\n";

const std::string NOTICE = R"(msgbox "FOSSIK Notice" )";
const std::string NO_EDITOR = NOTICE + R"("No editor found for E.EXE: set VISUAL or EDITOR")";
const std::string NO_FILE_VIEWER = NOTICE + R"("No file viewer found for FVP.EXE: set PAGER")";

// Both program lines empty: the edition's defaults.
const std::string DEFAULTS = "\n\nMAXIMIZE\nQUIET\n";
const std::string EDIT = "click 201\ndblclick 110 0\n";
const std::string BROWSE = "dblclick 110 0\n";

struct Case {
    const char *what;
    const char *program; // the edition's binary
    std::string profile;
    Lines env;    // besides a PATH of the tree's bin and tools alone
    Lines onPath; // recorders in bin
    std::string script;
    Lines messages;
    const char *ran; // the recorder that got the file; null: none did
};

class DefaultPrograms : public testing::Test {
protected:
    void SetUp() override
    {
        tree.file("home/docs/note.txt", "a note");
        tree.dir("tools");
        std::filesystem::create_symlink(access("/usr/bin/mv", X_OK) == 0 ? "/usr/bin/mv" : "/bin/mv",
                                        tree.host("tools/mv"));
    }

    void recorders(const Lines &names) const
    {
        std::filesystem::remove_all(tree.host("bin"));
        tree.dir("bin");
        for (const std::string &name : names) {
            tree.file("bin/" + name, RECORDER);
            chmod(tree.host("bin/" + name).c_str(), 0755);
        }
    }

    // What a recorder wrote, once the detached session has written it.
    Lines recorded(const std::string &name) const
    {
        const std::string path = tree.host("bin/" + name + ".out");
        for (int k = 0; k < 200 && !std::filesystem::exists(path); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Lines lines;
        const std::string text = tree.read("bin/" + name + ".out");
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }

    TempTree tree;
};

TEST_F(DefaultPrograms, StartWhatStandsForThemOrNameTheVariablesToSet)
{
    const Case cases[] = {
        {"Edit with no editor", FOSSIK430, DEFAULTS, {}, {}, EDIT, {NO_EDITOR}, nullptr},
        {"Browse with 4.30's default, the editor", FOSSIK430, DEFAULTS, {}, {}, BROWSE, {NO_EDITOR}, nullptr},
        {"Browse with 4.21's default, the file viewer",
         FOSSIK421,
         DEFAULTS,
         {"PAGER=nosuchpager"},
         {},
         BROWSE,
         {NO_FILE_VIEWER},
         nullptr},
        {"Edit with no editor on a display", FOSSIK430, DEFAULTS, {"DISPLAY=:99"}, {}, EDIT, {NO_EDITOR}, nullptr},
        {"E.EXE named in the profile is the default all the same",
         FOSSIK430,
         "\nE.EXE\nMAXIMIZE\nQUIET\n",
         {},
         {},
         EDIT,
         {NO_EDITOR},
         nullptr},
        {"vi as the last editor", FOSSIK430, DEFAULTS, {}, {"vi"}, EDIT, {}, "vi"},
        {"an $EDITOR that is not there gives way", FOSSIK430, DEFAULTS, {"EDITOR=nosuchedit"}, {"vi"}, EDIT, {}, "vi"},
        {"sensible-editor before vi", FOSSIK430, DEFAULTS, {}, {"sensible-editor", "vi"}, EDIT, {}, "sensible-editor"},
        {"the desktop's opener on a display",
         FOSSIK430,
         DEFAULTS,
         {"DISPLAY=:99"},
         {"xdg-open", "vi"},
         EDIT,
         {},
         "xdg-open"},
        {"less as 4.21's file viewer", FOSSIK421, DEFAULTS, {}, {"less", "more"}, BROWSE, {}, "less"},
        {"an editor the profile names that is missing",
         FOSSIK430,
         "\nnosuchedit\nMAXIMIZE\nQUIET\n",
         {"EDITOR=vi"},
         {"vi"},
         EDIT,
         {NOTICE + R"("RC= 2 from nosuchedit. Probable cause: Editor nosuchedit not found.  )"
                   R"(Please verify that FOSSIK.PRO is valid.")"},
         nullptr},
        {"a browse program the profile names that is missing, in 4.21",
         FOSSIK421,
         "nosuchview\n\nMAXIMIZE\nQUIET\n",
         {"PAGER=less"},
         {"less"},
         BROWSE,
         {NOTICE + R"("2 = RC from nosuchview PROBABLE CAUSE: Browse program nosuchview not found.  )"
                   R"(Please verify that FOSSIK.PRO is valid.")"},
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        recorders(c.onPath);
        tree.file("home/FOSSIK.PRO", c.profile);
        Lines env = {"PATH=" + tree.host("bin") + ":" + tree.host("tools")};
        env.insert(env.end(), c.env.begin(), c.env.end());
        const Outcome r = run_program(tree, {"C:\\docs\\*.txt"}, c.script, {env, std::chrono::seconds(30), c.program});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.starting("msgbox"), c.messages);
        if (c.ran != nullptr)
            EXPECT_EQ(recorded(c.ran), (Lines{tree.host("home/docs"), tree.host("home/docs/note.txt")}));
        for (const std::string &name : c.onPath)
            if (c.ran == nullptr || name != c.ran)
                EXPECT_FALSE(std::filesystem::exists(tree.host("bin/" + name + ".out"))) << name << " ran";
    }
}

} // namespace
