// Splitting command texts into words and handing them to the shell.

#include "command_words.h"

#include "doscalls.h"
#include "hostpath.h"

namespace crt {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Where the quoted word that opens at `open` ends: after its closing quote,
// or at the end of the text when it has none.
size_t quoted_word_end(std::string_view command, size_t open)
{
    for (size_t at = command.find('"', open + 1); at != std::string_view::npos; at = command.find('"', at + 1))
        if (at + 1 == command.size() || is_blank(command[at + 1])) return at + 1;
    return command.size();
}

}  // namespace

std::vector<CommandWord> split_command(std::string_view command)
{
    std::vector<CommandWord> words;
    size_t at = 0;
    while (true) {
        while (at < command.size() && is_blank(command[at])) ++at;
        if (at == command.size()) return words;
        const size_t begin = at;
        if (command[at] == '"') {
            at = quoted_word_end(command, begin);
            const bool closed = at - begin >= 2 && command[at - 1] == '"';
            const size_t inner = at - begin - 1 - (closed ? 1 : 0);
            words.push_back({std::string(command.substr(begin + 1, inner)), begin, at});
        } else {
            while (at < command.size() && !is_blank(command[at])) ++at;
            words.push_back({std::string(command.substr(begin, at - begin)), begin, at});
        }
    }
}

bool is_drive_path(std::string_view word)
{
    return word.size() >= 2 && is_letter(word[0]) && word[1] == ':' && (word.size() == 2 || word[2] == '\\');
}

std::string shell_quote(std::string_view text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string shell_command(std::string_view command, const std::vector<CommandWord> &words)
{
    std::string shell;
    size_t copied = 0;
    for (const CommandWord &word : words) {
        if (!is_drive_path(word.text)) continue;
        shell.append(command.substr(copied, word.begin - copied));
        // A drive the host does not know still must not reach the shell
        // unquoted.
        std::string host;
        shell += shell_quote(os2_host_path(word.text, host) == NO_ERROR ? host : word.text);
        copied = word.end;
    }
    shell.append(command.substr(copied));
    return shell;
}

}  // namespace crt
