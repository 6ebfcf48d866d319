// The script's `dump`, `place` and `sysmenu`: the active window, its
// controls, its place and its system menu, as text lines.
#pragma once

// Each prints its lines through the transcript.
void dump_active_window();
void dump_place();
void dump_system_menu();
