// The found files on the screen of the X11 driver: a picture of the list
// box after a search, checked for what it must show. The list box's font is
// monospaced, so lines of equally many characters line up at both ends.
#include "x11_dialog_fixture.h"

namespace {

// Names of one length whose letters differ widely in a proportional font.
const char *const NAMES[] = {"IIII.TXT", "MMMM.TXT", "WWWW.TXT", "llll.TXT"};

} // namespace

TEST_F(SearchDialog, ListLinesStartInOneColumnAndLineUpInsideTheListBox)
{
    for (const char *name : NAMES) {
        tree.file(std::string("home/") + name, "same size");
        tree.touch(std::string("home/") + name, 2023, 7, 1, 12, 0, 0);
    }
    ASSERT_TRUE(start({"C:\\*.TXT"}));
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(await_status(*dialog, search_complete(std::size(NAMES))));
    std::optional<std::vector<TextRow>> rows = await_list_rows(*dialog, std::size(NAMES));
    ASSERT_TRUE(rows);

    const TextRow &first = rows->front();
    // Letters differ in height above the line they stand on, not below it.
    int pitch = (*rows)[1].bottom - first.bottom;
    for (size_t k = 0; k < rows->size(); ++k) {
        const TextRow &row = (*rows)[k];
        SCOPED_TRACE("line " + std::to_string(k));
        EXPECT_EQ(row.left, first.left) << "each line starts in the list's first column";
        EXPECT_EQ(row.right, first.right) << "lines of as many characters end in one column";
        EXPECT_EQ(row.bottom, first.bottom + static_cast<int>(k) * pitch) << "lines follow at one line's height";
    }
    // The first line begins at the top of the list, the rest below it.
    EXPECT_GT(pitch, 0);
    EXPECT_LT(first.top, pitch);
}
