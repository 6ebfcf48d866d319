// The command processor's own ERASE and DEL. Layer-internal.
#pragma once

#include <string>
#include <vector>

#include "command_words.h"

namespace crt {

// True when the first word asks for ERASE or DEL, in any letter case.
bool is_erase_command(const std::string &word);

// Removes the entries the words name: drive paths or names relative to the
// current directory. A * or ? is a wildcard only where the user typed it
// outside quotes in the last component; every other byte, and every quoted
// one, is the name itself, so a path the program writes in quotes removes
// that one entry. A file the find calls report read-only is not removed:
// named alone it is refused, and a wildcard passes over it; either says so
// on standard error, naming the file. 0 when every word removed at least one
// file; else ERROR_ACCESS_DENIED when a word's files were all refused, 1
// when a word named none (no words included).
int erase_files(const std::vector<CommandWord> &names);

} // namespace crt
