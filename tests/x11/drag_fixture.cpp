/*
 * Drives the dialog and its peer programs through a drag and judges the result from what each
 * shows or prints. A search comes first: it fills in the dialog's place and the point to press,
 * and the peer places, the root point and the check-box click all read that place, so none of them
 * may run before it succeeds. Peers are then started beside the dialog and aimed at through points
 * in root coordinates. The closing steps end the peer, so they come last in a test.
 */
#include "drag_fixture.h"

#include "await.h"
#include "segment_names.h"

namespace {

constexpr int SEARCH_SUBDIRS = 210;
constexpr int PEER_CX = 240, PEER_CY = 160;
// Between a peer and the dialog.
constexpr int GAP = 16;
// Only keeps a peer that does not end from holding the tests up.
constexpr int PEER_END_LIMIT_MS = 30000;

} // namespace

std::string dropped(const std::string &path) { return "drop head 00 00 00 00 00 00 00 00 path " + path; }

DragFromDialog::DragFromDialog() : pointer(server.display()), bell(server.display()) {}

// The base class tears down while the window manager still runs; the manager is ended only
// afterwards.
void DragFromDialog::TearDown()
{
    SearchDialog::TearDown();
    manager.reset();
}

// The fatal assertion leaves only this function, so a caller that must not go on has to check for
// a failure itself.
void DragFromDialog::manage_with(const std::string &name)
{
    if (name == "alone") return;
    tree.dir("wm");
    manager = std::make_unique<WindowManager>(x, server.display(), name, tree.host("wm"));
    ASSERT_TRUE(manager->running()) << name << " does not manage the display";
}

// The pattern is fixed, so the path must end in .txt for the one match that the status line is
// awaited with.
bool DragFromDialog::find(const std::string &path, const std::vector<std::string> &environment)
{
    tree.file("home/" + path, "x");
    if (!start({"C:*.txt"}, environment)) return false;
    dialog = await_dialog();
    if (!dialog || !await_status(*dialog, search_complete(1))) return false;
    // The list's upper half: a long path's line brings a scroll bar along
    // the bottom, whose arrows would count as text.
    const RootRect list = list_place(*dialog);
    std::vector<TextRow> rows;
    if (!await([&] {
            rows = text_rows(picture(RootRect{list.x, list.y, list.cx, list.cy / 2}));
            return rows.size() == 1;
        })) {
        ADD_FAILURE() << "the list's upper half shows " << rows.size() << " lines of text, not the one found";
        return false;
    }
    const Click line = on_line(*dialog, rows.front());
    // Pressed a little further right: after a click on the line, a move to
    // where the pointer is already would keep xdotool waiting.
    from = Click{line.x + 8, line.y};
    return true;
}

bool DragFromDialog::find_and_select(const std::string &path, const std::vector<std::string> &environment)
{
    // Taking the 8 pixels off again clicks the line itself, which leaves the pointer short of the
    // place where the press will go.
    return find(path, environment) && input.click(from.x - 8, from.y);
}

RootRect DragFromDialog::left_below() const
{
    const RootRect shell = dialog->shell;
    // With the shell's left edge at 300, the peer starts at 300 - 16 - 240 = 44; an edge below 256
    // would put it off the screen.
    return RootRect{shell.x - GAP - PEER_CX, shell.bottom() + GAP, PEER_CX, PEER_CY};
}

RootRect DragFromDialog::right_below() const
{
    const RootRect shell = dialog->shell;
    return RootRect{shell.right() + GAP, shell.bottom() + GAP, PEER_CX, PEER_CY};
}

// Halfway between the screen's top and the shell's: a shell at y 100 gives 50.
Click DragFromDialog::on_root() const { return Click{dialog->shell.centre_x(), dialog->shell.y / 2}; }

std::unique_ptr<Peer> DragFromDialog::peer_at(const RootRect &at, const std::string &title,
                                              std::vector<std::string> options)
{
    const RootRect screen = x.root();
    EXPECT_TRUE(screen.contains(at.x, at.y) && screen.contains(at.right() - 1, at.bottom() - 1))
        << "no room for a peer at " << describe(at) << " beside the dialog at " << describe(dialog->shell);
    // pmpeer counts y upwards from the bottom of the screen.
    const std::string y = std::to_string(screen.cy - at.bottom());
    // On a root 768 high, a place whose bottom is 700 gives a y of 68.
    options.insert(options.end(),
                   {"--title", title, "--at", std::to_string(at.x), y, std::to_string(at.cx), std::to_string(at.cy)});
    auto peer = std::make_unique<Peer>(server.display(), options);
    // A peer that is not ready is destroyed here, and the caller gets null.
    return peer->ready() ? std::move(peer) : nullptr;
}

Click DragFromDialog::in(const Peer &peer, int step) const
{
    const DesktopPlace &client = peer.client_place();
    const POINTL centre = client.centre();
    // The last row is the height less one, so y 0 on a root 768 high becomes 767. Each step goes 7
    // pixels right and 5 down; keep it small, or the point leaves the client area.
    return Click{static_cast<int>(centre.x) + 7 * step, x.root().cy - 1 - static_cast<int>(centre.y) + 5 * step};
}

bool DragFromDialog::takes_a_click()
{
    const RootRect box = dialog->place_of(dialog_item(SEARCH_SUBDIRS));
    // Taken before the click, since any difference from it counts as the answer. The box stays
    // toggled afterwards.
    const Image before = picture(box);
    if (!input.click(box.centre_x(), box.centre_y())) return false;
    Image after;
    if (await([&] {
            after = picture(box);
            return !(after == before);
        }))
        return true;
    ADD_FAILURE() << "the check box did not change with a click: " << keep_for_failure(after, "check box");
    return false;
}

XWindowId DragFromDialog::await_notice()
{
    XWindowId notice = NO_WINDOW;
    if (await([&] {
            notice = shown(NOTICE_NAME);
            return notice != NO_WINDOW;
        }))
        return notice;
    ADD_FAILURE() << "no message box \"" << NOTICE_NAME << "\" showed; the program wrote:\n" << program_output();
    return NO_WINDOW;
}

bool DragFromDialog::dropped_before_close(Peer &peer, const std::string &title)
{
    const XWindowId window = x.top_level(peer.pid(), title);
    EXPECT_NE(window, NO_WINDOW) << "no window \"" << title << "\" to close";
    if (window == NO_WINDOW) return false;
    x.ask_to_close(window);
    // Its output ends when it does.
    std::string line;
    // Read before the exit is awaited: without a drop line the wait lasts until the output ends,
    // not the whole limit.
    const bool dropped = peer.line_within("drop ", PEER_END_LIMIT_MS, line);
    EXPECT_TRUE(peer.wait_for_clean_exit()) << "\"" << title << "\" did not end when its window closed";
    return dropped;
}

void DragFromDialog::expect_nothing_reached(Peer &peer, const std::string &title)
{
    EXPECT_TRUE(takes_a_click());
    std::string line;
    // No waiting here: the click just answered shows that the program is past the release, so a
    // request would already be printed.
    EXPECT_FALSE(peer.line_within("sent ", 0, line)) << "the window under the pointer was asked: " << line;
    EXPECT_EQ(shown(NOTICE_NAME), NO_WINDOW);
    EXPECT_FALSE(dropped_before_close(peer, title));
}

void DragFromDialog::close_both_and_expect_no_segment(Peer &peer, const std::string &title)
{
    // Process ids and windows are looked up while both programs still run, as the checks below
    // need the ids after they have ended.
    const pid_t peer_pid = peer.pid(), program_pid = program->pid();
    const XWindowId peer_window = x.top_level(peer_pid, title), dialog_window = shown(DIALOG_NAME);
    ASSERT_NE(peer_window, NO_WINDOW);
    ASSERT_NE(dialog_window, NO_WINDOW);
    x.ask_to_close(peer_window);
    x.ask_to_close(dialog_window);
    EXPECT_TRUE(peer.wait_for_clean_exit());
    EXPECT_TRUE(await([&] { return !program->running(); })) << "the program did not end when its dialog closed";
    // Looked at only once both have ended, since a running program may still hold a segment.
    EXPECT_EQ(segment_names_of(peer_pid), std::vector<std::string>{});
    EXPECT_EQ(segment_names_of(program_pid), std::vector<std::string>{});
}
