// The dialog under real window managers, which reparent it into frames of
// their own, place it and tell it so each in its own way (a sent configure
// event or none, the frame's offset): the mouse reaches the controls, the
// title bar and the border from the first event on, after the window
// manager moved the dialog and after it came back from being minimised.
#include <memory>

#include "await.h"
#include "status_line.h"
#include "window_manager.h"
#include "x11_dialog_fixture.h"

namespace {

constexpr int TEXT_ENTRY = 101;
const std::string TYPED = "typed";

// What happened to the dialog before the click.
enum class Before { StartUp, MovedByTheWindowManager, RestoredFromTheClientList };

class UnderWindowManager : public SearchDialog {
protected:
    void start_window_manager(const std::string &program)
    {
        tree.dir("wm");
        manager = std::make_unique<WindowManager>(x, server.display(), program, tree.host("wm"));
        ASSERT_TRUE(manager->running()) << program << " does not manage the display";
    }

    // The text entry shows at least the ink of the text typed into it.
    bool entry_shows(const DialogOnScreen &dialog, const std::string &text)
    {
        RootRect entry = dialog.place_of(dialog_item(TEXT_ENTRY));
        RootRect inside{entry.x + 1, entry.y + 1, entry.cx - 2, entry.cy - 2};
        const int wanted = ink_width(x.display(), text);
        int shown = 0;
        if (await([&] {
                shown = dark_span(picture(inside));
                return shown >= wanted - INK_SLACK;
            }))
            return true;
        ADD_FAILURE() << "the text entry shows " << shown << " pixels of text, not the " << wanted << " of \"" << text
                      << "\"";
        return false;
    }

    // The dialog again, once the window manager shows it at another place
    // than before.
    std::optional<DialogOnScreen> await_dialog_away_from(const RootRect &before)
    {
        std::optional<DialogOnScreen> dialog;
        await([&] {
            dialog = await_dialog();
            return dialog && !(dialog->shell == before);
        });
        return dialog;
    }

    std::unique_ptr<WindowManager> manager;
};

struct ClickCase {
    const char *manager;
    Before before;
};

void PrintTo(const ClickCase &c, std::ostream *out) { *out << c.manager << " " << static_cast<int>(c.before); }

std::string click_case_name(const testing::TestParamInfo<ClickCase> &info)
{
    static const char *const after[] = {"AfterStartUp", "AfterAMove", "AfterARestore"};
    return std::string(info.param.manager) + after[static_cast<int>(info.param.before)];
}

class ClickUnderWindowManager : public UnderWindowManager, public testing::WithParamInterface<ClickCase> {};

TEST_P(ClickUnderWindowManager, AClickOnAControlReachesIt)
{
    ASSERT_NO_FATAL_FAILURE(start_window_manager(GetParam().manager));
    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    const XWindowId shell = shown(DIALOG_NAME);

    switch (GetParam().before) {
    case Before::StartUp:
        break;
    case Before::MovedByTheWindowManager: {
        const RootRect open = dialog->shell;
        ASSERT_TRUE(input.move_window(shell, open.x - 150, open.y + 100));
        dialog = await_dialog_away_from(open);
        break;
    }
    case Before::RestoredFromTheClientList:
        ASSERT_TRUE(input.minimise_window(shell));
        ASSERT_TRUE(await([&] { return shown(DIALOG_NAME) == NO_WINDOW; })) << "the dialog was not minimised";
        ASSERT_TRUE(input.activate_window(shell));
        dialog = await_dialog();
        break;
    }
    ASSERT_TRUE(dialog);

    RootRect entry = dialog->place_of(dialog_item(TEXT_ENTRY));
    ASSERT_TRUE(input.click(entry.centre_x(), entry.centre_y()));
    ASSERT_TRUE(input.type(TYPED));
    EXPECT_TRUE(entry_shows(*dialog, TYPED)) << "the click went past the entry; the program wrote:\n"
                                             << program_output();
}

INSTANTIATE_TEST_SUITE_P(Managers, ClickUnderWindowManager,
                         testing::Values(ClickCase{"openbox", Before::StartUp},
                                         ClickCase{"openbox", Before::MovedByTheWindowManager},
                                         ClickCase{"openbox", Before::RestoredFromTheClientList},
                                         ClickCase{"fluxbox", Before::StartUp},
                                         ClickCase{"fluxbox", Before::MovedByTheWindowManager},
                                         ClickCase{"fluxbox", Before::RestoredFromTheClientList}),
                         click_case_name);

class DragUnderWindowManager : public UnderWindowManager, public testing::WithParamInterface<const char *> {};

// Right after start-up, a drag of the title bar moves the dialog by as
// much, and a drag of its bottom-right corner sizes it by as much.
TEST_P(DragUnderWindowManager, TheTitleBarAndTheBorderFollowThePointer)
{
    ASSERT_NO_FATAL_FAILURE(start_window_manager(GetParam()));
    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    const XWindowId shell = shown(DIALOG_NAME);
    const RootRect open = dialog->shell;

    // The title band lies between the shell's top edge and the client area.
    const int client_top = open.bottom() - dialog->client_bottom - dialog->dy(DIALOG_CY);
    const int title_y = (open.y + client_top) / 2;
    ASSERT_TRUE(input.drag(open.centre_x(), title_y, open.centre_x() - 120, title_y + 80));
    const RootRect moved{open.x - 120, open.y + 80, open.cx, open.cy};
    EXPECT_TRUE(await_place(shell, moved)) << "after the title bar's drag";

    ASSERT_TRUE(input.drag(moved.right() - 1, moved.bottom() - 1, moved.right() + 40, moved.bottom() + 30));
    const RootRect sized{moved.x, moved.y, moved.cx + 41, moved.cy + 31};
    EXPECT_TRUE(await_place(shell, sized)) << "after the corner's drag";
}

INSTANTIATE_TEST_SUITE_P(Managers, DragUnderWindowManager, testing::Values("openbox", "fluxbox"));

} // namespace
