/*
 * Points three global hooks at functions that each format their arguments into one line and pass
 * it to say.
 */
#include "run_time_lines.h"

#include <string>

#include "session_hooks.h"
#include "system_hook.h"
#include "tone.h"
#include "transcript.h"

namespace {

// Texts are printed as given, not escaped, as message boxes are.
std::string quoted(const char *text) { return std::string("\"").append(text != nullptr ? text : "").append("\""); }

void on_tone(USHORT frequency, USHORT duration)
{
    say("beep " + std::to_string(frequency) + " " + std::to_string(duration));
}

// A null title, program or inputs is printed as an empty pair of quotes, so the line keeps its
// number of fields.
void on_session(PCSZ title, PCSZ program, PCSZ inputs, USHORT result)
{
    say("session " + quoted(title) + " " + quoted(program) + " " + quoted(inputs) + " " + std::to_string(result));
}

void on_system(const char *command, int status) { say("system " + quoted(command) + " " + std::to_string(status)); }

} // namespace

void run_time_lines_on()
{
    os2_tone_hook = on_tone;
    os2_session_hook = on_session;
    os2_system_hook = on_system;
}

// Clears the hooks rather than restoring what was set before run_time_lines_on.
void run_time_lines_off()
{
    os2_tone_hook = nullptr;
    os2_session_hook = nullptr;
    os2_system_hook = nullptr;
}
