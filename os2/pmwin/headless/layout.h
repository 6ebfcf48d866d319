// The script's `layout`: where the active window's controls lie.
#pragma once

// Prints them through the transcript.
void layout_active_window();
