// What each node is, as AT-SPI names it: its role, its name, its states.
// The numbers are AT-SPI's (AtspiRole, AtspiStateType).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "node.h"

namespace role {
inline constexpr uint32_t ALERT = 2, CHECK_BOX = 7, DIALOG = 16, FRAME = 23, LABEL = 29, LIST = 31, LIST_ITEM = 32,
                          PANEL = 39, PUSH_BUTTON = 43, RADIO_BUTTON = 44, TEXT = 61, UNKNOWN = 67, APPLICATION = 75;
}

namespace state {
inline constexpr uint32_t ACTIVE = 1, CHECKED = 4, EDITABLE = 7, ENABLED = 8, FOCUSABLE = 11, FOCUSED = 12,
                          ICONIFIED = 15, MODAL = 16, MULTISELECTABLE = 18, PRESSED = 20, RESIZABLE = 21,
                          SELECTABLE = 22, SELECTED = 23, SENSITIVE = 24, SHOWING = 25, SINGLE_LINE = 26, VISIBLE = 30,
                          MANAGES_DESCENDANTS = 31, SELECTABLE_TEXT = 38, IS_DEFAULT = 39, CHECKABLE = 41;
}

// The two 32-bit words of an AT-SPI state set.
using StateSet = std::array<uint32_t, 2>;

enum class ButtonType { None, Push, Check, Radio };
ButtonType button_type(HWND hwnd);

uint32_t role_of(const Node &node);
// The English name of a role, as AT-SPI gives it.
const char *role_name(uint32_t role);
// Names in UTF-8.
std::string name_of(const Node &node);
StateSet states_of(const Node &node);

// The text a control shows: "~" marks the mnemonic and is not read ("~~"
// is one "~"), and the blanks round it pad the button.
std::string shown_label(std::string_view text);

// The window that has the keyboard as the bus sees it: nothing while a
// message box shows, since the box has it then.
HWND focused_window();
