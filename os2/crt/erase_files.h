// The command processor's own ERASE and DEL. Layer-internal.
#pragma once

#include <string>
#include <vector>

namespace crt {

// True when the first word asks for ERASE or DEL, in any letter case.
bool is_erase_command(const std::string &word);

// Removes the files each name stands for: a drive path or a name relative to
// the current directory, with * and ? allowed in its last component. 0 when
// every name removed at least one file, 1 otherwise (no names included).
int erase_files(const std::vector<std::string> &names);

}  // namespace crt
