// Sessions that need a terminal, on a display where no terminal emulator is
// found. They once started detached, with no terminal, and an editor failed
// where nobody saw it.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "session_fixture.h"

namespace {

class NoTerminal : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        recorder("c/bin/rec");
        recorder("c/bin/xdg-open");
        tree.file("c/docs/NOTE.TXT");
        path_of_the_tree_only();
        setenv("DISPLAY", ":99", 1);
        unsetenv("TERMINAL");
        map_drives("C=@/c", "c");
    }
};

struct Case {
    const char *what;
    const char *name;
    const char *inputs;
    const char *editor;  // null: unset, so E.EXE is the desktop's opener
    const char *display; // null: unset
    USHORT rc;
};

TEST_F(NoTerminal, IsRefusedOnADisplayAndNothingStarts)
{
    const Case cases[] = {
        {"the command processor", "CMD.EXE", " /C C:\\BIN\\REC C:\\DOCS\\NOTE.TXT", nullptr, ":99", ERROR_NO_TERMINAL},
        {"the user's editor", "CMD.EXE", " /C E.EXE C:\\DOCS\\NOTE.TXT", "rec", ":99", ERROR_NO_TERMINAL},
        {"an editor named by E.EXE directly", "E.EXE", "C:\\DOCS\\NOTE.TXT", "rec", ":99", ERROR_NO_TERMINAL},
        {"the desktop's opener has a window of its own", "CMD.EXE", " /C E.EXE C:\\DOCS\\NOTE.TXT", nullptr, ":99",
         NO_ERROR},
        {"a plain program needs none", "C:\\BIN\\REC", "C:\\DOCS\\NOTE.TXT", nullptr, ":99", NO_ERROR},
        {"without a display it starts detached, as ever", "CMD.EXE", " /C C:\\BIN\\REC C:\\DOCS\\NOTE.TXT", nullptr,
         nullptr, NO_ERROR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(tree.host("record.txt"));
        set_or_unset("EDITOR", c.editor);
        set_or_unset("DISPLAY", c.display);
        EXPECT_EQ(start(c.name, c.inputs), c.rc);
        if (c.rc == NO_ERROR) {
            EXPECT_FALSE(wait_for_record().empty());
        } else {
            // A started program writes its record within milliseconds.
            usleep(300 * 1000);
            EXPECT_FALSE(std::filesystem::exists(tree.host("record.txt")));
        }
    }
}

} // namespace
