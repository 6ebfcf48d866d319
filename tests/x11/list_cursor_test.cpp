// The cursor line of the found files' list on the X11 driver: a focused
// list frames it with a dotted line. Right after a search it is the first
// line, however the search inserted its lines; it shows on a selected line
// too; while the wheel has scrolled it out of view no other line takes the
// frame, and the next key brings it back into view and moves on from it.
#include "await.h"
#include "x11_dialog_fixture.h"

namespace {

constexpr int FILES = 30;
constexpr int NO_LINE = -1;
constexpr int NOT_ONE_LINE = -2;

// The line whose place the cursor's frame takes, counted from the top of
// the lines' area, by the area's first column: the frame's left edge lies
// there, where otherwise only a line's background shows, as in the column
// beside it (the text begins further right). NO_LINE without a frame,
// NOT_ONE_LINE for marks that are not one line's frame.
int framed_line(const Image &lines, int pitch)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < lines.cy(); ++y) {
        if (lines.at(0, y) == lines.at(1, y)) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return NO_LINE;
    const int line = (top + bottom) / 2 / pitch;
    return top >= line * pitch && bottom < (line + 1) * pitch && bottom - top >= pitch / 2 ? line : NOT_ONE_LINE;
}

} // namespace

TEST_F(SearchDialog, AFocusedListFramesItsCursorLineAfterASearchAndAfterScrollingAway)
{
    // Found in name order, listed newest first: each line goes in above
    // the lines found before it.
    for (int k = 0; k < FILES; ++k) {
        const std::string name = "home/f" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".txt";
        tree.file(name, "x");
        tree.touch(name, 2000 + k, 1, 1, 0, 0, 0);
    }
    ASSERT_TRUE(start({"C:\\*.txt"}));
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(await_status(*dialog, search_complete(FILES)));
    const RootRect list = list_place(*dialog);
    const int bar = std::max(cell.cy + 2, 12);
    const RootRect lines{list.x, list.y, list.cx - bar, list.cy - bar};
    // Without the focus the list shows no frame.
    const Image unfocused = await_still(lines, std::chrono::milliseconds(100));
    const std::vector<TextRow> rows = text_rows(unfocused);
    ASSERT_GE(rows.size(), 3u) << keep_for_failure(unfocused, "lines");
    const int pitch = rows[1].bottom - rows[0].bottom;
    ASSERT_GT(pitch, 0);
    EXPECT_EQ(framed_line(unfocused, pitch), NO_LINE) << keep_for_failure(unfocused, "unfocused");

    Image now;
    auto framed = [&](int line) {
        return await([&] {
            now = picture(lines);
            return framed_line(now, pitch) == line;
        });
    };
    // From the file-name entry, where the search leaves the focus, to the list.
    ASSERT_TRUE(input.keys(std::vector<std::string>(9, "Tab")));
    EXPECT_TRUE(framed(0)) << "after the search: " << keep_for_failure(now, "after-search");
    ASSERT_TRUE(input.keys({"Down", "space"}));
    EXPECT_TRUE(framed(1)) << "on a selected line: " << keep_for_failure(now, "selected");
    EXPECT_LT(now.at(1, pitch + pitch / 2).brightness(), 128)
        << "line 1 is not selected: " << keep_for_failure(now, "selected");
    // Four turns of three lines each take the cursor line far above the view.
    ASSERT_TRUE(input.wheel(lines.centre_x(), lines.centre_y(), 4));
    EXPECT_TRUE(framed(NO_LINE)) << "scrolled away: " << keep_for_failure(now, "scrolled-away");
    // Down brings the cursor line back to the top and moves on below it.
    ASSERT_TRUE(input.keys({"Down"}));
    EXPECT_TRUE(framed(1)) << "after Down: " << keep_for_failure(now, "back");
    EXPECT_LT(now.at(1, pitch / 2).brightness(), 128)
        << "the selected line is not at the top: " << keep_for_failure(now, "back");
}
