// Which of a frame's own commands apply to it as it is now, and the system
// menu's standard items enabled accordingly, so that every driver shows
// them greyed where they do not apply.
#pragma once

#include "window.h"

// SC_RESTORE only when minimised or maximised; SC_MOVE not then; SC_SIZE
// and SC_MAXIMIZE only for a frame with a sizing border, SC_SIZE neither
// minimised nor maximised, SC_MAXIMIZE not maximised; SC_MINIMIZE only with
// a minimise button and not when minimised; SC_CLOSE always.
bool frame_command_applies(const Window &frame, USHORT command);
// Sets MIA_DISABLED on the system menu's standard items by those rules.
void sysmenu_follow_frame(HWND frame);
