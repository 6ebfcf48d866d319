// The system menu's pull-down on the X11 driver, given input as a user
// gives it (xdotool): the keyboard moves its highlight and chooses, Escape
// closes it without reaching the dialog, a mnemonic chooses its item, and
// whatever closes it (a choice, Escape, the About box, the keyboard going
// to another program) leaves no picture of it behind, nor a window that a
// click still reaches. Under openbox, under fluxbox and without a window
// manager, Shift+Escape opens it, and its Move and Size move and size the
// window, by the keys and by the mouse, whoever does it: openbox takes them
// up as its own keyboard move and size, fluxbox does nothing with them and
// leaves them to the layer, as no window manager does.
#include <memory>
#include <thread>

#include "await.h"
#include "window_manager.h"
#include "x11_dialog_fixture.h"

namespace {

// What the pull-down draws its cursor's line with.
constexpr Rgb SELECTION{0x0a, 0x24, 0x6a};

// The pull-down's lines: Help (disabled), About, a separator, Restore
// (disabled while the dialog is open), Move, Size, Minimize, Maximize, Close.
constexpr int ABOUT_LINE = 1;
constexpr int MOVE_LINE = 4;

Image crop(const Image &picture, const RootRect &rect)
{
    Image out(rect.cx, rect.cy);
    for (int y = 0; y < rect.cy; ++y)
        for (int x = 0; x < rect.cx; ++x)
            if (picture.counts(rect.x + x, rect.y + y))
                out.set(x, y, picture.at(rect.x + x, rect.y + y));
            else
                out.leave_out(x, y);
    return out;
}

// The line that the selection colour fills across most of its width, or -1.
int highlighted_line(const Image &pulldown, int line_cy)
{
    for (int line = 0; (line + 1) * line_cy <= pulldown.cy(); ++line) {
        const int y = line * line_cy + line_cy / 2;
        int filled = 0;
        for (int x = 0; x < pulldown.cx(); ++x)
            filled += pulldown.counts(x, y) && pulldown.at(x, y) == SELECTION ? 1 : 0;
        if (filled > pulldown.cx() / 2) return line;
    }
    return -1;
}

class SystemMenu : public SearchDialog {
protected:
    // Starts the program and keeps a picture of the whole screen, once the
    // dialog is painted, before the pull-down first shows.
    bool open_dialog()
    {
        if (!start()) return false;
        dialog = await_dialog();
        if (!dialog) return false;
        // The dialog may still be painting its last parts (the entry field's
        // caret comes after the list box): the picture kept is one the
        // screen shows for two looks in a row.
        before = await_still(x.root());
        return !before.empty();
    }
    // The system menu's button: the square at the left of the title band.
    int button_x() const { return dialog->shell.x + cell.cx / 2 + cell.cx; }
    int button_y() const { return dialog->shell.y + cell.cy / 4 + cell.cy / 2; }
    // A point just inside where the pull-down hangs below the button.
    int below_x() const { return dialog->shell.x + cell.cx / 2 + 4; }
    int below_y() const { return dialog->shell.y + cell.cy / 4 + cell.cy + 4; }

    // The top-level X window at a point: the root when there is none.
    XWindowId top_level_at(int px, int py) const
    {
        XWindowId w = x.window_at(px, py);
        while (w != NO_WINDOW && x.parent(w) != NO_WINDOW && x.parent(x.parent(w)) != NO_WINDOW)
            w = x.parent(w);
        return w;
    }
    // Starts that window manager ("" for none) before the program.
    void start_window_manager(const std::string &program)
    {
        if (program.empty()) return;
        tree.dir("wm");
        manager = std::make_unique<WindowManager>(x, server.display(), program, tree.host("wm"));
        ASSERT_TRUE(manager->running()) << program << " does not manage the display";
    }
    // Clicks the button, or presses the keys given, and waits for the
    // pull-down; false (and a failure) when none shows.
    bool open_pulldown(const std::vector<std::string> &keys = {})
    {
        // What lies there before the pull-down covers it: the dialog.
        const XWindowId under = top_level_at(below_x(), below_y());
        if (!(keys.empty() ? input.click(button_x(), button_y()) : input.keys(keys))) return false;
        bool open = await([&] {
            XWindowId top = top_level_at(below_x(), below_y());
            std::optional<RootRect> rect = top != under ? x.place(top) : std::nullopt;
            if (rect) {
                pulldown = top;
                place = *rect;
            }
            return rect.has_value();
        });
        EXPECT_TRUE(open) << "no pull-down below the system menu's button; the program wrote:\n" << program_output();
        return open;
    }
    // Waits until the pull-down's highlight is on that line.
    bool await_highlight(int line)
    {
        int shown_line = -1;
        Image shot;
        bool there = await([&] {
            shot = picture(place);
            shown_line = highlighted_line(shot, cell.cy);
            return shown_line == line;
        });
        EXPECT_TRUE(there) << "the highlight is on line " << shown_line << ", not " << line << "; see "
                           << keep_for_failure(shot, "pulldown");
        return there;
    }
    // Waits until the pull-down's window is gone from the screen and what it
    // covered shows as it did before it opened.
    bool await_gone()
    {
        Image now;
        bool gone = await([&] {
            now = picture(place);
            return top_level_at(place.centre_x(), place.centre_y()) != pulldown && now == crop(before, place);
        });
        EXPECT_TRUE(gone) << "the pull-down's place still shows something else than before it opened; see "
                          << keep_for_failure(now, "stale");
        return gone;
    }

    std::optional<DialogOnScreen> dialog;
    Image before;
    XWindowId pulldown = NO_WINDOW;
    RootRect place;
    std::unique_ptr<WindowManager> manager;
};

TEST_F(SystemMenu, TheArrowsMoveTheHighlightAndEscapeClosesWithoutReachingTheDialog)
{
    ASSERT_TRUE(open_dialog());
    ASSERT_TRUE(open_pulldown());
    ASSERT_TRUE(await_highlight(ABOUT_LINE)) << "the first line that can be chosen";
    ASSERT_TRUE(input.keys({"Down"}));
    ASSERT_TRUE(await_highlight(MOVE_LINE)) << "past the separator and the disabled Restore";
    ASSERT_TRUE(input.keys({"Up", "Up"}));
    ASSERT_TRUE(await_highlight(place.cy / cell.cy - 1)) << "round past the disabled Help to Close";

    ASSERT_TRUE(input.keys({"Escape"}));
    ASSERT_TRUE(await_gone());
    EXPECT_EQ(x.place(shown(DIALOG_NAME)), dialog->shell) << "the dialog took the Escape";
}

// Escape minimised the dialog while the pull-down still showed and could
// be clicked: now the first Escape closes the pull-down, and the second
// minimises a dialog with nothing left over it.
TEST_F(SystemMenu, AfterEscapeClosedItASecondMinimisesAndItsPlaceTakesNoClicks)
{
    ASSERT_TRUE(open_dialog());
    ASSERT_TRUE(open_pulldown());
    ASSERT_TRUE(input.keys({"Escape"}));
    ASSERT_TRUE(await_gone());
    ASSERT_TRUE(input.keys({"Escape"}));
    std::optional<RootRect> view;
    ASSERT_TRUE(await([&] {
        view = x.place(shown(DIALOG_NAME));
        return view && view->cx < dialog->shell.cx;
    })) << "the dialog did not minimise";
    EXPECT_NE(top_level_at(place.centre_x(), place.bottom() - cell.cy / 2), pulldown);

    // Where Close was: nothing is there to take the click.
    ASSERT_TRUE(input.click(place.centre_x(), place.bottom() - cell.cy / 2));
    ASSERT_TRUE(input.click(view->centre_x(), view->centre_y()));
    EXPECT_TRUE(await([&] { return x.place(shown(DIALOG_NAME)) == dialog->shell; })) << "not restored";
    EXPECT_TRUE(program->running());
}

TEST_F(SystemMenu, AMnemonicChoosesAboutAndTheBoxHasNoPulldownBehindIt)
{
    ASSERT_TRUE(open_dialog());
    ASSERT_TRUE(open_pulldown());
    ASSERT_TRUE(input.keys({"a"}));
    ASSERT_TRUE(await([&] { return shown(NOTICE_NAME) != NO_WINDOW; })) << "no About box";
    ASSERT_TRUE(await_gone());
    ASSERT_TRUE(input.keys({"Return"}));
    EXPECT_TRUE(await([&] { return shown(NOTICE_NAME) == NO_WINDOW; }));
}

TEST_F(SystemMenu, TheKeyboardGoingToAnotherProgramClosesIt)
{
    ASSERT_TRUE(open_dialog());
    ASSERT_TRUE(open_pulldown());
    x.focus_root();
    ASSERT_TRUE(await_gone());
}

// A window manager, or none (""), and a key.
struct OpeningCase {
    const char *manager;
    const char *key;
};

void PrintTo(const OpeningCase &c, std::ostream *out) { *out << c.manager << " " << c.key; }

class SystemMenuKey : public SystemMenu, public testing::WithParamInterface<OpeningCase> {};

TEST_P(SystemMenuKey, OpensTheMenuAndEscapeClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(start_window_manager(GetParam().manager));
    ASSERT_TRUE(open_dialog());
    ASSERT_TRUE(open_pulldown({GetParam().key}));
    ASSERT_TRUE(await_highlight(ABOUT_LINE));
    ASSERT_TRUE(input.keys({"Escape"}));
    ASSERT_TRUE(await_gone());
    EXPECT_EQ(x.place(shown(DIALOG_NAME)), dialog->shell) << "the dialog took the Escape";
}

INSTANTIATE_TEST_SUITE_P(Managers, SystemMenuKey,
                         testing::Values(OpeningCase{"openbox", "shift+Escape"}, OpeningCase{"fluxbox", "shift+Escape"},
                                         OpeningCase{"", "shift+Escape"}, OpeningCase{"", "alt+space"}),
                         [](const testing::TestParamInfo<OpeningCase> &info) {
                             const std::string manager = *info.param.manager ? info.param.manager : "none";
                             return manager + (info.param.key[0] == 's' ? "ShiftEscape" : "AltSpace");
                         });

class MoveAndSize : public SystemMenu, public testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        SystemMenu::SetUp();
        ASSERT_NO_FATAL_FAILURE(start_window_manager(GetParam()));
        ASSERT_TRUE(open_dialog());
        shell = shown(DIALOG_NAME);
        ASSERT_NE(shell, NO_WINDOW);
    }
    RootRect now() const { return x.place(shell).value_or(RootRect{}); }
    // Chooses an item of the menu by its mnemonic, wherever the window is.
    bool choose(const std::string &mnemonic)
    {
        dialog->shell = now();
        return open_pulldown({"shift+Escape"}) && await_highlight(ABOUT_LINE) && input.keys({mnemonic});
    }
    // Presses the key until the window is no longer where it was, a few
    // times at most: a window manager that takes the move or size up has
    // the keys once it grabs the keyboard, and the layer drops what came
    // before, as it does the key that only chooses an edge.
    bool key_until_changed(const std::string &key)
    {
        const RootRect was = now();
        for (int k = 0; k < 5; ++k) {
            if (!input.keys({key})) return false;
            if (await([&] { return !(now() == was); }, std::chrono::milliseconds(1500))) return true;
        }
        ADD_FAILURE() << key << " never changed the window at " << describe(was) << "; the program wrote:\n"
                      << program_output();
        return false;
    }
    // The window stays where it is for a while.
    bool stays(const RootRect &expected)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return await_place(shell, expected);
    }

    XWindowId shell = NO_WINDOW;
};

TEST_P(MoveAndSize, MoveByTheKeysMovesTheWindowAndEscapePutsItBack)
{
    const RootRect open = now();
    ASSERT_TRUE(choose("m"));
    ASSERT_TRUE(key_until_changed("Right"));
    ASSERT_TRUE(input.keys({"Return"}));
    const RootRect moved = now();
    EXPECT_GT(moved.x, open.x);
    EXPECT_EQ(moved.y, open.y);
    EXPECT_EQ(moved.cx, open.cx);
    EXPECT_TRUE(stays(moved)) << "Return kept the move";

    ASSERT_TRUE(choose("m"));
    ASSERT_TRUE(key_until_changed("Down"));
    EXPECT_GT(now().y, moved.y);
    ASSERT_TRUE(input.keys({"Escape"}));
    EXPECT_TRUE(await_place(shell, moved)) << "Escape put it back";
}

TEST_P(MoveAndSize, SizeByTheKeysSizesTheWindow)
{
    const RootRect open = now();
    ASSERT_TRUE(choose("s"));
    ASSERT_TRUE(key_until_changed("Right"));
    ASSERT_TRUE(input.keys({"Return"}));
    const RootRect sized = now();
    EXPECT_GT(sized.cx, open.cx);
    EXPECT_EQ(sized.cy, open.cy);
    EXPECT_EQ(sized.x, open.x) << "the left edge stays";
    EXPECT_TRUE(stays(sized)) << "Return kept the size";
}

// The pull-down chooses as the button comes up, so that a window manager's
// move finds it free; the window follows the pointer until a click.
TEST_P(MoveAndSize, MoveByTheMouse)
{
    const RootRect open = now();
    ASSERT_TRUE(open_pulldown());
    ASSERT_TRUE(input.click(place.centre_x(), place.y + MOVE_LINE * cell.cy + cell.cy / 2));
    ASSERT_TRUE(await_gone());
    int px = place.centre_x(), py = place.y + MOVE_LINE * cell.cy + cell.cy / 2;
    bool moved = false;
    for (int k = 0; k < 10 && !moved; ++k) {
        px += 20;
        py += 10;
        ASSERT_TRUE(input.move(px, py));
        moved = await([&] { return now().x > open.x; }, std::chrono::milliseconds(1000));
    }
    ASSERT_TRUE(moved) << "the window never followed the pointer; the program wrote:\n" << program_output();
    // Clicks a little further on: xdotool waits long to move the pointer
    // where it is already.
    ASSERT_TRUE(input.click(px + 4, py));
    const RootRect left = now();
    ASSERT_TRUE(input.move(px + 60, py + 40));
    EXPECT_TRUE(stays(left)) << "after the click the pointer moves alone";
}

INSTANTIATE_TEST_SUITE_P(Managers, MoveAndSize, testing::Values("openbox", "fluxbox", ""),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return std::string(*info.param ? info.param : "none");
                         });

} // namespace
