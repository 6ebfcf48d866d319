// The tones, sessions and commands the program asks for, printed as they
// happen, since the headless driver has no speaker and no terminal to show
// them on.
#pragma once

// From now on each one prints a line:
//   beep <frequency> <duration>
//   session "<title>" "<program>" "<inputs>" <result>
//   system "<command text>" <exit status>
void run_time_lines_on();
// Silent again.
void run_time_lines_off();
