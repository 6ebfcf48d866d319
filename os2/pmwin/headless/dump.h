// The script's `dump`: the active window and its controls as text lines.
#pragma once

// Prints them through the transcript.
void dump_active_window();
