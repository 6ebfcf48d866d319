// Dragging a found file out of the real program with the right button, as
// a user does (xdotool), onto a desktop application made with GTK 3 and
// onto a program on the layer (pmpeer --receive), alone on the display and
// under a window manager: the file arrives at each.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "file_uri_path.h"
#include "printing_child.h"
#include "window_manager.h"
#include "x11_dialog_fixture.h"

namespace {

// Blanks and bytes beyond ASCII, found in C:\D.
const std::string NAME = "a b \xc3\xa9t\xc3\xa9.txt";

class DragOut : public SearchDialog, public testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        SearchDialog::SetUp();
        if (HasFatalFailure() || std::string(GetParam()) == "alone") return;
        tree.dir("wm");
        manager = std::make_unique<WindowManager>(x, server.display(), GetParam(), tree.host("wm"));
        ASSERT_TRUE(manager->running()) << GetParam() << " does not manage the display";
    }
    void TearDown() override
    {
        SearchDialog::TearDown();
        manager.reset();
    }

    // Starts the program on the one file and gives the point on its line.
    std::optional<Click> found_line()
    {
        tree.file("home/d/" + NAME, "x");
        if (!start({"C:\\d\\*"})) return std::nullopt;
        dialog = await_dialog();
        if (!dialog || !await_status(*dialog, search_complete(1))) return std::nullopt;
        std::optional<std::vector<TextRow>> rows = await_list_rows(*dialog, 1);
        if (!rows) return std::nullopt;
        Click line = on_line(*dialog, rows->front());
        // The line is selected, then dragged from a little further right:
        // xdotool's synchronous move to where the pointer already is waits
        // long for a move that never comes.
        if (!input.click(line.x, line.y)) return std::nullopt;
        return Click{line.x + 8, line.y};
    }
    // Right of and below the dialog.
    RootRect beside_dialog() const
    {
        RootRect screen = x.root();
        return RootRect{screen.right() - 320, screen.bottom() - 240, 300, 200};
    }

    std::unique_ptr<WindowManager> manager;
    std::optional<DialogOnScreen> dialog;
};

TEST_P(DragOut, ADesktopApplicationReceivesTheFilesURI)
{
    RootRect at = beside_dialog();
    PrintingChild gtk(server.display(), {"/usr/bin/python3", GTK_DROP_TARGET, std::to_string(at.x),
                                         std::to_string(at.y), std::to_string(at.cx), std::to_string(at.cy)});
    std::string ready = gtk.await_line("ready ");
    ASSERT_FALSE(ready.empty());
    std::optional<RootRect> target = x.place(std::stoul(ready.substr(6), nullptr, 16));
    ASSERT_TRUE(target);
    std::optional<Click> line = found_line();
    ASSERT_TRUE(line);
    ASSERT_TRUE(input.drag(line->x, line->y, target->centre_x(), target->centre_y(), 3));
    std::string drop = gtk.await_line("drop ");
    char resolved[PATH_MAX];
    ASSERT_NE(realpath(tree.host("home/d/" + NAME).c_str(), resolved), nullptr);
    EXPECT_EQ(file_uri_path(drop.substr(5)), resolved) << program_output();
}

TEST_P(DragOut, AProgramOnTheLayerReceivesTheFilesPath)
{
    RootRect at = beside_dialog();
    // pmpeer places its window by the desktop's coordinates, y upwards.
    RootRect screen = x.root();
    PrintingChild peer(server.display(), {"/usr/bin/env", "PMDRIVER=x11", PMPEER, "--receive", "--answer", "1", "--at",
                                          std::to_string(at.x), std::to_string(screen.cy - at.bottom()),
                                          std::to_string(at.cx), std::to_string(at.cy)});
    // Its client's place, where the window manager put it, in the
    // desktop's coordinates.
    std::string ready = peer.await_line("ready ");
    int px = 0, py = 0, pcx = 0, pcy = 0;
    const char *place = strstr(ready.c_str(), " at ");
    ASSERT_TRUE(place != nullptr && sscanf(place, " at %d %d %d %d", &px, &py, &pcx, &pcy) == 4) << ready;
    const int to_x = px + pcx / 2, to_y = screen.cy - 1 - (py + pcy / 2);
    std::optional<Click> line = found_line();
    ASSERT_TRUE(line);
    ASSERT_TRUE(input.drag(line->x, line->y, to_x, to_y, 3));
    EXPECT_EQ(peer.await_line("drop "), "drop head 00 00 00 00 00 00 00 00 path C:\\d\\" + NAME) << program_output();
}

INSTANTIATE_TEST_SUITE_P(Managers, DragOut, testing::Values("alone", "openbox"));

} // namespace
