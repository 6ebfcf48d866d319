// Input to the search dialog on the X11 driver, given as a user gives it
// (xdotool on the test's X server): a typed location and Enter search, Save
// writes what the list holds, the clipboard is shared with other programs, a
// double-click on a line starts its action, Escape minimises the dialog and
// a click on its minimised view restores it.
#include <sys/stat.h>

#include <filesystem>

#include "await.h"
#include "clipboard_peer.h"
#include "x11_dialog_fixture.h"

namespace {

constexpr int FILE_ENTRY = 100;
constexpr int TEXT_ENTRY = 101;
constexpr int SAVE = 5;
constexpr int EXECUTE = 200;

} // namespace

TEST_F(SearchDialog, ATypedLocationAndEnterListTheFilesAndSaveWritesThem)
{
    tree.file("home/A.TXT", "alpha");
    tree.file("home/B.TXT", "bravo, bravo");
    tree.file("home/c.doc", "not listed");
    tree.touch("home/A.TXT", 2024, 3, 15, 10, 20, 30);
    tree.touch("home/B.TXT", 1999, 12, 31, 23, 59, 58);
    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);

    Click entry = centre_of(*dialog, FILE_ENTRY);
    ASSERT_TRUE(input.click(entry.x, entry.y));
    ASSERT_TRUE(input.keys({"End", "shift+Home", "BackSpace"}));
    ASSERT_TRUE(input.type("C:\\*.TXT"));
    ASSERT_TRUE(input.keys({"Return"}));
    ASSERT_TRUE(await_status(*dialog, search_complete(2)));
    ASSERT_TRUE(await_list_rows(*dialog, 2));

    Click save = centre_of(*dialog, SAVE);
    ASSERT_TRUE(input.click(save.x, save.y));
    const std::string saved = tree.host("home/FOSSAVE.FIL");
    EXPECT_TRUE(await([&] { return std::filesystem::exists(saved); })) << program_output();
    // The list holds its lines sorted, last first.
    EXPECT_EQ(tree.read("home/FOSSAVE.FIL"), "99/12/31  23:59:58  12        C:\\B.TXT\r\n"
                                             "24/03/15  10:20:30  5         C:\\A.TXT\r\n");
    // Save tells how many lines it wrote in a message box of its own.
    EXPECT_TRUE(await([&] { return shown(NOTICE_NAME) != NO_WINDOW; })) << "no message box after Save";
}

// The display's clipboard in both directions: a location another program
// copied is pasted into the entry and searched, and the entry's text copied
// reaches another program.
TEST_F(SearchDialog, TheClipboardIsSharedWithOtherPrograms)
{
    tree.file("home/A.TXT", "alpha");
    tree.file("home/B.TXT", "bravo");
    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    ClipboardPeer copier(server.display());
    ASSERT_TRUE(copier.offer("C:\\*.TXT"));

    Click entry = centre_of(*dialog, FILE_ENTRY);
    ASSERT_TRUE(input.click(entry.x, entry.y));
    ASSERT_TRUE(input.keys({"End", "shift+Home", "BackSpace", "shift+Insert", "Return"}));
    ASSERT_TRUE(await_status(*dialog, search_complete(2))) << "the pasted location was not searched";

    // The search ended by giving the keyboard back to the location.
    ASSERT_TRUE(input.keys({"End", "shift+Home", "ctrl+c"}));
    EXPECT_TRUE(await([&] { return !copier.offering(); })) << "the copy did not take the clipboard";
    ClipboardPeer paster(server.display());
    EXPECT_EQ(paster.fetch(), std::optional<std::string>("C:\\*.TXT"));
}

struct DoubleClickCase {
    const char *name;
    int action;                        // the radio button clicked first, 0 for the default (Browse)
    const char *recorder;              // the program that runs, relative to the tree
    std::vector<std::string> recorded; // its working directory and arguments, relative to the tree
};

void PrintTo(const DoubleClickCase &c, std::ostream *os) { *os << c.name; }

class DoubleClick : public SearchDialog, public testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClick, OnALineStartsTheChosenAction)
{
    const DoubleClickCase &c = GetParam();
    tree.file("home/FOSSIK.PRO", "browse\n\nMAXIMIZE\nQUIET\n");
    tree.file("bin/browse", RECORDER);
    tree.file("home/tools/mark", RECORDER);
    chmod(tree.host("bin/browse").c_str(), 0755);
    chmod(tree.host("home/tools/mark").c_str(), 0755);
    ASSERT_TRUE(start({"C:\\tools\\mark"}));
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    // A search ends by giving the keyboard to the location, so a click
    // before that may not stay where it went.
    ASSERT_TRUE(await_status(*dialog, search_complete(1)));
    std::optional<std::vector<TextRow>> rows = await_list_rows(*dialog, 1);
    ASSERT_TRUE(rows);

    if (c.action != 0) {
        Click radio = centre_of(*dialog, c.action);
        ASSERT_TRUE(input.click(radio.x, radio.y));
    }
    Click line = on_line(*dialog, rows->front());
    ASSERT_TRUE(input.double_click(line.x, line.y));
    const std::string out = tree.host(std::string(c.recorder) + ".out");
    ASSERT_TRUE(await([&] { return std::filesystem::exists(out); }))
        << c.recorder << " did not run; the program wrote:\n"
        << program_output();
    std::string expected;
    for (const std::string &line : c.recorded)
        expected += tree.host(line) + "\n";
    EXPECT_EQ(tree.read(std::string(c.recorder) + ".out"), expected);
}

INSTANTIATE_TEST_SUITE_P(Actions, DoubleClick,
                         testing::Values(DoubleClickCase{"Browse", 0, "bin/browse", {"home/tools", "home/tools/mark"}},
                                         DoubleClickCase{"Execute", EXECUTE, "home/tools/mark", {"home/tools"}}),
                         [](const testing::TestParamInfo<DoubleClickCase> &info) { return info.param.name; });

TEST_F(SearchDialog, EscapeMinimisesToTheBottomLeftCornerAndAClickThereRestores)
{
    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    const RootRect open = dialog->shell;
    const RootRect root = x.root();

    Click entry = centre_of(*dialog, TEXT_ENTRY);
    ASSERT_TRUE(input.click(entry.x, entry.y));
    ASSERT_TRUE(input.keys({"Escape"}));
    // Without a window manager the driver shows the minimised dialog itself.
    std::optional<RootRect> view;
    bool minimised = await([&] {
        view = x.place(shown(DIALOG_NAME));
        return view && view->x == 0 && view->bottom() == root.cy && view->cx < open.cx && view->cy < open.cy;
    });
    ASSERT_TRUE(minimised) << "the dialog is at " << (view ? describe(*view) : "no place") << "; the program wrote:\n"
                           << program_output();
    EXPECT_TRUE(program->running());

    ASSERT_TRUE(input.click(view->centre_x(), view->centre_y()));
    bool restored = await([&] {
        view = x.place(shown(DIALOG_NAME));
        return view == open;
    });
    EXPECT_TRUE(restored) << "the dialog is at " << (view ? describe(*view) : "no place") << ", not " << describe(open);
}
