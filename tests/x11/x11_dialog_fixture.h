// A private X server, the real program on it and the test's own connection
// and input: what the dialog tests share. The program's home is home/ of a
// temporary tree, with a profile that keeps the dialog open and quiet.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search_dialog.h"
#include "screenshot.h"
#include "temptree.h"
#include "text_rows.h"
#include "x11_program.h"
#include "x_client.h"
#include "xdotool.h"
#include "xvfb.h"

// The dialog's name on the screen: its frame's title.
inline const std::string DIALOG_NAME = "FOSSIK";
// A message box's title.
inline const std::string NOTICE_NAME = "FOSSIK Notice";

class SearchDialog : public testing::Test {
protected:
    SearchDialog();
    void SetUp() override;
    // A test that failed keeps a picture of the whole screen.
    void TearDown() override;

    // Starts the program (fossik430 unless another binary is named), with
    // variables of the test's own (NAME=value) in its environment; false
    // (and a failure) when it cannot.
    bool start(const std::vector<std::string> &args = {}, const std::vector<std::string> &environment = {},
               const std::string &binary = FOSSIK430);
    // Waits until the dialog shows with its controls in place.
    std::optional<DialogOnScreen> await_dialog();
    // The program's viewable window of that name, or NO_WINDOW.
    XWindowId shown(const std::string &name) const;
    // What the program's own windows show in a rectangle of the screen: a
    // point that another client's window covers counts for nothing (see
    // screenshot). Before the program starts, the bare screen.
    Image picture(const RootRect &rect) const;
    // Waits until the list box shows count lines of text and gives them, in
    // the list box's own pixels; nothing (and a failure) otherwise.
    std::optional<std::vector<TextRow>> await_list_rows(const DialogOnScreen &dialog, size_t count);
    // Waits until the status line shows the text; false (and a failure)
    // when it does not.
    bool await_status(const DialogOnScreen &dialog, const std::string &text);
    // Waits until the window lies at that place of the root; false (and a
    // failure) when it does not.
    bool await_place(XWindowId window, const RootRect &expected);
    // Waits until two pictures of a rectangle of the screen, the second at
    // least `between` after the first, are the same, and gives it; empty
    // (and a failure) when the screen never holds still.
    Image await_still(const RootRect &rect, std::chrono::milliseconds between = std::chrono::milliseconds(0));
    // What went wrong, for failure messages: the program's own output.
    std::string program_output() const;

    Xvfb server;
    XClient x;
    XInput input;
    TempTree tree;
    FontCell cell;
    std::unique_ptr<X11Program> program;
};

// What the status line says once a search has ended, and found so many.
std::string search_complete(int found);

// The list box's place on the screen.
RootRect list_place(const DialogOnScreen &dialog);

// A point to click on the screen.
struct Click {
    int x, y;
};
// The centre of the dialog's control of that id.
Click centre_of(const DialogOnScreen &dialog, int id);
// A point on a line of the list, a little right of where its text starts.
Click on_line(const DialogOnScreen &dialog, const TextRow &row);

// A program that records its working directory and each argument, one a
// line, in the file of its own path and ".out", and only then shows the
// file, so that a test never reads half of it.
inline const std::string RECORDER =
    "#!/bin/sh\npwd > \"$0.out.tmp\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.out.tmp\"\n"
    "mv \"$0.out.tmp\" \"$0.out\"\n";
