// What the script's output calls a control: static, groupbox, entry, push,
// check, radio, list or other.
#pragma once

#include <string>

#include "pmwin.h"

// By what the control says it is (WM_QUERYDLGCODE) and its style.
std::string control_kind(USHORT code, ULONG style);
