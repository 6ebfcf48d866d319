// The words of a command text as the command processor splits them, and the
// shell text that runs them. Layer-internal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace crt {

// One word: its text without the enclosing double quotes, and where it
// stood in the command text, quotes included.
struct CommandWord {
    std::string text;
    size_t begin;
    size_t end;
};

// Blanks separate words. A word that opens with a double quote runs to the
// quote that is followed by a blank or the end, so it may hold blanks and
// quotes; any other word runs to the next blank.
std::vector<CommandWord> split_command(std::string_view command);

// "C:\DIR\NAME", or a drive alone ("A:").
bool is_drive_path(std::string_view word);

// Single quotes for /bin/sh, each embedded ' as '\''.
std::string shell_quote(std::string_view text);

// The command text for /bin/sh: every drive-path word becomes its host path,
// quoted, so that no file name can change what runs; everything else stays
// as typed.
std::string shell_command(std::string_view command, const std::vector<CommandWord> &words);

}  // namespace crt
