// Where a desktop drop goes: the window of a program that does not run on
// the layer which announces (XdndAware) that it takes drops, and how to
// reach it.
#pragma once

#include "xlib.h"

// The protocol's version that this driver speaks.
constexpr long XDND_VERSION = 5;
// The oldest version whose messages carry what the bridge needs: the
// pointer's position with an action, and the finish.
constexpr long XDND_OLDEST = 3;

struct XdndTarget {
    XWindow window = None;  // the window that announces it
    XWindow deliver = None; // where its messages go: the window itself or its proxy
    long version = 0;       // the version both sides speak
};

// The target for a window under the pointer: that window or one of its
// ancestors up to the top-level client (the one with WM_STATE, inside a
// window manager's frame) or the root's child. window None when none takes
// drops in a version the bridge speaks.
XdndTarget find_xdnd_target(XWindow under);
