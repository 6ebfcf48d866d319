// The search dialog with one found file, an action chosen for a
// double-click and the file's line selected, all by keys, as a user of the
// keyboard gets there: Enter then acts on the file.
#pragma once

#include <optional>
#include <string>

#include "terminal_program.h"

// The radio buttons of the actions that a test starts this way.
enum class Action { Edit = 201, Command = 203 };

// Starts the program on a location that finds one file, chooses the action
// and selects the file's line; the dialog's top-left cell, or nothing (and
// a failure) where it did not get there.
std::optional<Cell> select_found_file(TerminalProgram &program, const std::string &location, Action action);
