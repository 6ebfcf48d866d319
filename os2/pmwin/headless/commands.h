// One command of a script, carried out on the program's windows as a user
// at the keyboard and mouse would.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// `type 100 hello`, `click 2`, `dump`...; the reason when the command cannot
// be carried out, in which case nothing of it was done.
std::optional<std::string> run_command(std::string_view command);
