#include "start_in_session.h"

#include "erase_files.h"
#include "names.h"
#include "start_command.h"

namespace crt {

namespace {

// The session's command is the words after START and its /C.
size_t first_command_word(const std::vector<CommandWord> &words)
{
    return words.size() > 1 && doscalls::same_name(words[1].text, "/C") ? 2 : 1;
}

} // namespace

bool is_start_command(const std::vector<CommandWord> &words)
{
    return !words.empty() && doscalls::same_name(words.front().text, "START");
}

int start_in_session(std::string_view command, const std::vector<CommandWord> &words)
{
    const size_t first = first_command_word(words);
    // ERASE and DEL are the command processor's own, which the host's shell
    // in a session would not know: they are carried out here, at once, and
    // answer whether every file went.
    if (first < words.size() && is_erase_command(words[first].text))
        return erase_files(
            std::vector<CommandWord>(words.begin() + static_cast<std::ptrdiff_t>(first) + 1, words.end()));
    pid_t pid = 0;
    return sesmgr::start_command(command.substr(words[first - 1].end), pid);
}

} // namespace crt
