// What a picture of the program's windows counts, alone on the display and
// under window managers: a window of another client over the dialog is left
// out, and the dialog round it still counts, its window manager's frame
// included.
#include <memory>

#include "await.h"
#include "window_manager.h"
#include "x11_dialog_fixture.h"

// Xlib after GoogleTest, whose names its macros would change.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int FILE_NAME_ENTRY = 100;

class ProgramPicture : public SearchDialog, public testing::WithParamInterface<const char *> {
protected:
    // A black window of the test's own, another client than the program,
    // asked for at that place; a window manager frames it.
    void show_cover(const RootRect &at)
    {
        Display *display = x.display();
        const unsigned long black = BlackPixel(display, DefaultScreen(display));
        cover = XCreateSimpleWindow(display, DefaultRootWindow(display), at.x, at.y, static_cast<unsigned>(at.cx),
                                    static_cast<unsigned>(at.cy), 0, black, black);
        XSizeHints *hints = XAllocSizeHints();
        hints->flags = USPosition | USSize;
        XSetWMNormalHints(display, cover, hints);
        XFree(hints);
        XMapRaised(display, cover);
        XSync(display, False);
    }

    std::unique_ptr<WindowManager> manager;
    XWindowId cover = NO_WINDOW;
};

TEST_P(ProgramPicture, LeavesOutAnotherClientsWindowOverTheDialog)
{
    if (std::string(GetParam()) != "alone") {
        tree.dir("wm");
        manager = std::make_unique<WindowManager>(x, server.display(), GetParam(), tree.host("wm"));
        ASSERT_TRUE(manager->running()) << GetParam() << " does not manage the display";
    }
    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    const RootRect list = list_place(*dialog);
    show_cover(RootRect{list.x + 20, list.y + 20, list.cx / 3, list.cy / 3});

    // Wherever the window manager put it, its window lies over the list box
    // once it shows, and none of the picture's points there counts.
    std::optional<RootRect> covered;
    Image shot;
    auto counted_under_cover = [&] {
        int counted = 0;
        for (int y = covered->y; y < covered->bottom(); ++y)
            for (int x = covered->x; x < covered->right(); ++x)
                counted += shot.counts(x - list.x, y - list.y);
        return counted;
    };
    EXPECT_TRUE(await([&] {
        std::optional<RootRect> at = x.place(cover);
        if (!at) return false;
        covered = RootRect{std::max(at->x, list.x), std::max(at->y, list.y), 0, 0};
        covered->cx = std::min(at->right(), list.right()) - covered->x;
        covered->cy = std::min(at->bottom(), list.bottom()) - covered->y;
        shot = picture(list);
        return covered->cx > 0 && covered->cy > 0 && !shot.empty() && counted_under_cover() == 0;
    })) << "the other window at "
        << (covered ? describe(*covered) : "no place") << " over the list box at " << describe(list)
        << " still counts in the picture: " << keep_for_failure(shot, "list");

    // The entry field, far above it, counts whole and shows white.
    const Image entry = picture(dialog->place_of(dialog_item(FILE_NAME_ENTRY)));
    ASSERT_FALSE(entry.empty());
    int counted = 0, white = 0;
    for (int y = 0; y < entry.cy(); ++y)
        for (int x = 0; x < entry.cx(); ++x) {
            counted += entry.counts(x, y);
            white += entry.counts(x, y) && entry.at(x, y) == Rgb{255, 255, 255};
        }
    EXPECT_EQ(counted, entry.cx() * entry.cy()) << keep_for_failure(entry, "entry");
    EXPECT_GT(white, counted / 2) << keep_for_failure(entry, "entry");
}

INSTANTIATE_TEST_SUITE_P(Managers, ProgramPicture, testing::Values("alone", "openbox", "fluxbox"));

} // namespace
