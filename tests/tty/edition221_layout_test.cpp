// Edition 2.21's search dialog in a terminal: read from the top, the
// location label, the actions, the status line, the list and the row of
// push buttons; no search text and no search options.

#include <gtest/gtest.h>

#include "terminal_program.h"

namespace {

TEST(Edition221Layout, TheDialogShowsItsControlsTopToBottomAndNoTextSearch)
{
    TerminalProgram program;
    program.tree().file("home/readme.txt", "x");
    // With a location it opens normal: without one it starts minimised.
    ASSERT_TRUE(program.start({"C:*.txt"}, FOSSIK221));
    ASSERT_TRUE(program.await_dialog());
    ASSERT_TRUE(program.pane().await("the search's end", [](const Screen &s) { return s.shows("Search Complete"); }));
    const Screen &screen = program.pane().last();

    const char *const top_to_bottom[] = {"FOSSIK v2.21",
                                         "Enter Filename to Search For:",
                                         "Action on Double-Click",
                                         "Browse",
                                         "Search Complete... 1 file(s) found.",
                                         "Files Found:",
                                         "C:\\readme.txt",
                                         "NoClear"};
    int above = -1;
    for (const char *text : top_to_bottom) {
        const std::optional<Cell> at = screen.find(text);
        ASSERT_TRUE(at) << "\"" << text << "\" is missing\n" << screen.dump();
        EXPECT_GT(at->row, above) << "\"" << text << "\" is out of order\n" << screen.dump();
        above = at->row;
    }
    const int buttons = screen.find("NoClear")->row;
    EXPECT_EQ(screen.find("Search >")->row, buttons);
    EXPECT_EQ(screen.find("Save")->row, buttons);
    EXPECT_EQ(screen.find("Cancel")->row, buttons);
    for (const char *absent : {"Text to Search For", "Search Options", "Search SubDirs", "Ignore Case"})
        EXPECT_FALSE(screen.shows(absent)) << absent << "\n" << screen.dump();
}

} // namespace
