// The program a command's first word names, as the host knows it.
// Layer-internal.
#pragma once

#include "command_words.h"

namespace crt {

// The platform finds programs whatever the case of their names. Where the
// first word begins with a bare name (letters, digits and . _ + -, unquoted,
// ending the word or followed by one of the shell's operators), PATH is
// searched for it as typed, then in lower case, and for a name ending in
// ".EXE" without it, as typed, then in lower case; the first found takes the
// name's place, so "LS" runs ls. A name found nowhere stays as typed, as do
// every other byte of the word and every other word.
void name_host_program(CommandWord &first);

} // namespace crt
