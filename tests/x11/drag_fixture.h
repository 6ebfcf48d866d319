// Dragging a found file out of the real program with the right button, in
// steps as a hand makes them (xdotool sends X's button 3, which the driver
// takes as button 2), onto programs on the layer (pmpeer --receive) placed
// round the dialog. The test watches the pointer's shape, the bell and the
// peers' lines from outside.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bell_watch.h"
#include "cursor_watch.h"
#include "peer.h"
#include "window_manager.h"
#include "x11_dialog_fixture.h"

// xdotool's right button.
inline constexpr int RIGHT_BUTTON = 3;

// What a peer that took a drop prints of it: the segment's eight zero bytes,
// then the path.
std::string dropped(const std::string &path);

class DragFromDialog : public SearchDialog {
protected:
    DragFromDialog();
    void TearDown() override;

    // Runs a window manager (openbox, fluxbox) on the display; "alone" runs
    // none.
    void manage_with(const std::string &manager);
    // Starts the program, which finds the one file put at home/path (drive
    // C:), and sets `from` on its line; false (and a failure) when that
    // fails.
    bool find(const std::string &path, const std::vector<std::string> &environment = {});
    // find, and selects the line.
    bool find_and_select(const std::string &path, const std::vector<std::string> &environment = {});

    // Places for a peer of 240 by 160 pixels: left of and below the dialog,
    // or right of and below it.
    RootRect left_below() const;
    RootRect right_below() const;
    // A point of the bare root, above the dialog.
    Click on_root() const;
    // Starts pmpeer with these options, its frame at that place of the
    // root, titled so; nothing (and a failure) when it does not show.
    std::unique_ptr<Peer> peer_at(const RootRect &at, const std::string &title, std::vector<std::string> options);
    // A point of a peer's client area, a little off its centre by step so
    // that moves within it go somewhere.
    Click in(const Peer &peer, int step = 0) const;

    // The drag's steps.
    bool press() { return input.press(from.x, from.y, RIGHT_BUTTON); }
    bool move(const Click &to) { return input.move(to.x, to.y); }
    bool release() { return input.release(RIGHT_BUTTON); }

    // The dialog answers a click on a check box by showing it checked
    // otherwise: no message box holds it.
    bool takes_a_click();
    // The refusal message's box, once it shows; NO_WINDOW (and a failure)
    // when it does not.
    XWindowId await_notice();
    // Whether the peer printed a drop before it ended: its window (of that
    // title) is closed as a user closes it, and it ends. The program posts a
    // drop through the X server, as the close comes, so a drop made before
    // the program's last change that the test saw reaches the peer first.
    bool dropped_before_close(Peer &peer, const std::string &title);
    // After a release that ends no drag: the dialog takes a click, so the
    // program has handled the release, and the peer under the pointer was
    // neither asked (it prints a send before it answers) nor given a drop.
    void expect_nothing_reached(Peer &peer, const std::string &title);
    // Closes the peer's window and the dialog as a user does, waits for
    // both programs to end and checks that neither left a segment.
    void close_both_and_expect_no_segment(Peer &peer, const std::string &title);

    std::unique_ptr<WindowManager> manager;
    std::optional<DialogOnScreen> dialog;
    Click from{}; // on the selected line
    CursorWatch pointer;
    BellWatch bell;
};
