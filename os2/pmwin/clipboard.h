// The text clipboard that entry fields cut to and paste from. It lives in
// the core for the process; a driver may connect it to its medium's own.
#pragma once

#include <string>

const std::string &clipboard_text();
// False when there was no memory for the text; the clipboard is unchanged.
bool clipboard_set_text(const std::string &text);
