// The objects the accessibility bus sees and their object paths. A node
// names something of the core (a window, a line of a list box) or a message
// box of the driver's; it holds no state of its own, so every answer is
// read from the core when it is asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pmwin.h"

enum class NodeKind {
    Application, // the program: the root of its tree
    Window,      // a top-level frame or one of its controls
    ListItem,    // a line of a list box
    MessageBox,  // the driver's modal message box
    MessageText, // its text
    MessageOk,   // its OK button
};

struct Node {
    NodeKind kind = NodeKind::Application;
    HWND hwnd = NULLHANDLE; // Window, ListItem
    ULONG number = 0;       // ListItem: the line; message box parts: the box's serial
    ULONG generation = 0;   // ListItem: the list's lines as they were numbered (list_watch.h)
    bool operator==(const Node &) const = default;
};

inline constexpr const char *ROOT_PATH = "/org/a11y/atspi/accessible/root";
inline constexpr const char *NODE_PREFIX = "/org/a11y/atspi/accessible";
inline constexpr const char *NULL_PATH = "/org/a11y/atspi/null";

std::string path_of(const Node &node);
// The node a path from the bus names, read strictly; nothing for a path
// of any other form. Whether the node still exists is exists()'s to say.
std::optional<Node> parse_path(std::string_view path);
