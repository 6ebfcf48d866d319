// A fresh window system on the headless driver for every test, and a window
// class that records what it is sent.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "pmwin.h"

struct Seen {
    HWND hwnd;
    USHORT msg;
    MPARAM mp1;
    MPARAM mp2;
};

// Every message that windows of the recording class got, in order.
std::vector<Seen> &seen();
// The messages of one kind that reached the recording class, by window.
std::vector<HWND> windows_sent(USHORT msg);

constexpr PCSZ RECORDING_CLASS = "PmwinTestRecording";

class WindowSystem : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the recording class.
    HWND make_window(HWND parent, ULONG style = WS_VISIBLE, USHORT id = 0, HWND owner = NULLHANDLE);
    // Peeks, gets and dispatches until the queue is empty; returns how many
    // messages it handled, or fails the test rather than loop for ever.
    int drain();

    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
};
