// The words of a command text as the command processor splits them, and the
// shell text that runs them. Layer-internal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os2def.h"

namespace crt {

// One word: its bytes with the quoting taken away, which of them stood inside
// double quotes, and where the word stood in the command text.
struct CommandWord {
    std::string text;
    std::vector<bool> quoted; // one flag per byte of text
    size_t begin;
    size_t end;
};

// Blanks outside double quotes separate words. A double quote opens a quoted
// section anywhere in a word; inside it "" stands for one " and a lone "
// closes it. A section left open runs to the end of the text.
std::vector<CommandWord> split_command(std::string_view command);

// The shell's metacharacters besides blanks: what the user types outside
// quotes to join, pipe, group or redirect commands.
bool is_operator(char c);

// "C:\DIR\NAME", or a drive alone ("A:").
bool is_drive_path(std::string_view text);

// Single quotes for /bin/sh, each embedded ' as '\''.
std::string shell_quote(std::string_view text);

// The command text for /bin/sh. The user's ; & | < > ( ) outside quotes stay
// the shell's; between them, a stretch of a word that begins with a drive
// path is that path, and so is a quoted section that begins with one: each
// becomes its host path, single-quoted. Other quoted text is single-quoted,
// so it is never expanded; other unquoted text is as typed, and a quoted
// text put after it reaches the program as it is, also inside the user's
// single quotes. NO_ERROR; ERROR_INVALID_NAME when a drive path names an
// entry that cannot be told apart from another; ERROR_INVALID_PARAMETER
// when a quoted text or drive path stands inside the user's backquotes,
// where the shell would read it twice. On an error nothing may run.
USHORT shell_command(std::string_view command, const std::vector<CommandWord> &words, std::string &shell);

} // namespace crt
