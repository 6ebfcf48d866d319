// The list box and the keyboard on the X11 driver, given as a user gives
// them (xdotool): paging sideways reaches the end of the widest line, a
// double-click acts on the line clicked whatever is selected above it, and
// keys typed in one burst go where the focus is as each is taken.
#include <sys/stat.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <thread>

#include "await.h"
#include "status_line.h"
#include "x11_dialog_fixture.h"

namespace {

// A path far wider than the list, whose last letters have stems at their
// right edges: a cut end leaves ink at the list's right edge.
const std::string LONG_NAME = std::string(150, 'n') + "HHHH";

// The rightmost column of a picture with a text pixel in it; -1 for none.
int rightmost_ink(const Image &picture)
{
    for (int x = picture.cx() - 1; x >= 0; --x)
        for (int y = 0; y < picture.cy(); ++y)
            if (picture.counts(x, y) && picture.at(x, y).brightness() < DARK) return x;
    return -1;
}

} // namespace

TEST_F(SearchDialog, PagingRightShowsTheWidestLineToItsVeryEnd)
{
    tree.file("home/d/" + LONG_NAME, "x");
    ASSERT_TRUE(start({"C:\\d\\*"}));
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(await_status(*dialog, search_complete(1)));

    const RootRect list = list_place(*dialog);
    const int bar = std::max(cell.cy + 2, 12);
    // The lines' area alone, inside a pixel of the list's edges.
    const RootRect lines{list.x + 1, list.y + 1, list.cx - bar - 2, list.cy - bar - 2};
    // Just left of the right arrow, on the track after the thumb: each
    // click pages right until the thumb comes up to the arrow.
    const int x_track = list.right() - bar - bar - 3, y_track = list.bottom() - bar / 2;
    ASSERT_TRUE(input.clicks(x_track, y_track, 12));
    // The focus leaves the list, and with it the cursor line's dotted frame.
    ASSERT_TRUE(input.keys({"Tab"}));
    Image now;
    int right = -1, before = -2;
    // The picture settles once the paging has ended.
    ASSERT_TRUE(await(
        [&] {
            before = right;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            now = picture(lines);
            right = rightmost_ink(now);
            return right == before;
        },
        std::chrono::seconds(10)));
    EXPECT_LT(right, lines.cx - 2) << "the line's end is cut; picture: " << keep_for_failure(now, "list");
}

// A double-click on line B while line A above it is selected: Browse runs
// on B. It once ran on the first selected line, A.
TEST_F(SearchDialog, ADoubleClickBelowASelectedLineBrowsesTheLineDoubleClicked)
{
    tree.file("home/FOSSIK.PRO", "browse\n\nMAXIMIZE\nQUIET\n");
    tree.file("bin/browse", RECORDER);
    chmod(tree.host("bin/browse").c_str(), 0755);
    tree.file("home/A.TXT", "a");
    tree.file("home/B.TXT", "b");
    // The list is sorted last first: A's line above B's.
    tree.touch("home/A.TXT", 2024, 3, 15, 10, 20, 30);
    tree.touch("home/B.TXT", 2023, 3, 15, 10, 20, 30);
    ASSERT_TRUE(start({"C:\\*.TXT"}));
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(await_status(*dialog, search_complete(2)));
    std::optional<std::vector<TextRow>> rows = await_list_rows(*dialog, 2);
    ASSERT_TRUE(rows);
    const Click above = on_line(*dialog, (*rows)[0]), below = on_line(*dialog, (*rows)[1]);
    ASSERT_TRUE(input.click(above.x, above.y));
    ASSERT_TRUE(input.double_click(below.x, below.y));
    const std::string out = tree.host("bin/browse.out");
    ASSERT_TRUE(await([&] { return std::filesystem::exists(out); })) << "browse did not run; the program wrote:\n"
                                                                     << program_output();
    EXPECT_EQ(tree.read("bin/browse.out"), tree.host("home") + "\n" + tree.host("home/B.TXT") + "\n");
}

// A location, Tab and a search text typed in one burst: the text after the
// Tab belongs to the search-text field, so the search finds only the file
// that holds it.
TEST_F(SearchDialog, TypeAheadAcrossATabLandsInTheSearchTextField)
{
    tree.file("home/A.TXT", "hello there");
    tree.file("home/B.TXT", "goodbye");
    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    RootRect entry = dialog->place_of(dialog_item(100));
    ASSERT_TRUE(input.click(entry.centre_x(), entry.centre_y()));
    ASSERT_TRUE(input.keys({"End", "shift+Home", "BackSpace"}));
    // Only the typing cursor stays dark in the emptied entry.
    const RootRect inside{entry.x + 2, entry.y + 2, entry.cx - 4, entry.cy - 4};
    ASSERT_TRUE(await([&] { return dark_span(picture(inside)) <= 2; })) << "the entry was not emptied";
    // Stopped, the program takes the keys only once they have all come.
    ASSERT_EQ(kill(program->pid(), SIGSTOP), 0);
    const bool typed = input.type("C:\\*.TXT\thello", 0) && input.keys({"Return"});
    ASSERT_EQ(kill(program->pid(), SIGCONT), 0);
    ASSERT_TRUE(typed);
    ASSERT_TRUE(await_status(*dialog, search_complete(1))) << program_output();
    // "0" and "1" are alike in width: the list tells the found file apart.
    EXPECT_TRUE(await_list_rows(*dialog, 1));
}
