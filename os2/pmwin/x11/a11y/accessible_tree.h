// The shape of the tree the bus sees, read from the core's windows: the
// program holds its visible top-level frames and message boxes; a frame
// holds its dialog's controls, a group box the controls that lie inside
// it; a list box holds its lines.
#pragma once

#include <optional>
#include <vector>

#include "node.h"
#include "window.h"

// Whether the node names something that is there now.
bool exists(const Node &node);
std::vector<Node> children_of(const Node &node);
// The program's parent is the desktop, which is not the program's: nothing.
std::optional<Node> parent_of(const Node &node);
LONG index_in_parent(const Node &node);

// The top-level frames and controls the bus sees.
bool is_shown_frame(HWND hwnd);
bool is_control(HWND hwnd);
// The static text that comes before a control in its dialog's template,
// which names it; NULLHANDLE when there is none.
HWND label_of(HWND control);
// The control that a static text names, if any.
HWND labelled_by(HWND label);
// The frame a control belongs to.
HWND dialog_frame_of(HWND control);
HWND frame_or_self(HWND hwnd);
// The same without listing every line of a long list.
LONG child_count(const Node &node);
std::optional<Node> child_at(const Node &node, LONG index);
