// Shrinking the dialog, without a window manager and under real ones: it
// stops at its least size (its borders round the title band's buttons and a
// button's width of title) and none of its windows, nor a window manager's
// frame round one, shows anything outside it.
#include <chrono>
#include <memory>

#include "await.h"
#include "dialog_fixture.h"
#include "window_manager.h"

namespace {

class DialogSize : public SearchDialog, public testing::WithParamInterface<std::string> {
protected:
    std::unique_ptr<WindowManager> manager;
};

// The least size as the frame has it in the dialog font's cell: borders of
// half a cell's width and a quarter of its height, a title band a cell high
// with three buttons two cells wide.
RootRect least_at(int x, int y, FontCell cell)
{
    return RootRect{x, y, cell.cx / 2 * 2 + 6 * cell.cx, cell.cy / 4 * 2 + cell.cy};
}

// The points of the program's picture, taken at origin, outside the shell
// (both in root coordinates) that differ from the bare desktop's.
int painted_outside(const Image &picture, const Image &bare, const RootRect &origin, const RootRect &shell)
{
    int painted = 0;
    for (int y = 0; y < picture.cy(); ++y)
        for (int x = 0; x < picture.cx(); ++x)
            if (picture.counts(x, y) && !shell.contains(origin.x + x, origin.y + y) &&
                !(picture.at(x, y) == bare.at(x, y)))
                ++painted;
    return painted;
}

TEST_P(DialogSize, ShrunkToNothingItStopsAtItsLeastSizeAndPaintsOnlyInside)
{
    if (!GetParam().empty()) {
        tree.dir("wm");
        manager = std::make_unique<WindowManager>(x, server.display(), GetParam(), tree.host("wm"));
        ASSERT_TRUE(manager->running()) << GetParam() << " does not manage the display";
    }
    // Where the dialog opens (the middle of the screen), as the bare desktop
    // shows it once the window manager has drawn what it draws there.
    const RootRect root = x.root();
    const int dialog_cx = DIALOG_CX * cell.cx / 4 + 40, dialog_cy = DIALOG_CY * cell.cy / 8 + 80;
    const RootRect around{(root.cx - dialog_cx) / 2, (root.cy - dialog_cy) / 2, dialog_cx, dialog_cy};
    const Image bare = await_still(around, std::chrono::milliseconds(200));
    ASSERT_FALSE(bare.empty());

    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    const XWindowId shell = shown(DIALOG_NAME);
    const RootRect open = dialog->shell;
    ASSERT_TRUE(around.contains(open.x, open.y) && around.contains(open.right() - 1, open.bottom() - 1))
        << "the dialog opens at " << describe(open) << ", outside " << describe(around);

    ASSERT_TRUE(input.size_window(shell, 20, 10));
    const RootRect least = least_at(open.x, open.y, cell);
    EXPECT_TRUE(await_place(shell, least));

    int painted = 0;
    EXPECT_TRUE(await([&] {
        painted = painted_outside(picture(around), bare, around, least);
        return painted == 0;
    })) << painted
        << " pixels outside the dialog show something";
}

INSTANTIATE_TEST_SUITE_P(Managers, DialogSize, testing::Values("", "openbox", "fluxbox"),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return info.param.empty() ? std::string("WithoutAWindowManager") : info.param;
                         });

} // namespace
