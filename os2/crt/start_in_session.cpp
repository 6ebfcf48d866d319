#include "start_in_session.h"

#include "names.h"
#include "start_command.h"

namespace crt {

namespace {

// The session's command begins after START and its /C.
size_t command_begin(const std::vector<CommandWord> &words)
{
    if (words.size() > 1 && doscalls::same_name(words[1].text, "/C")) return words[1].end;
    return words.front().end;
}

}  // namespace

bool is_start_command(const std::vector<CommandWord> &words)
{
    return !words.empty() && doscalls::same_name(words.front().text, "START");
}

int start_in_session(std::string_view command, const std::vector<CommandWord> &words)
{
    pid_t pid = 0;
    return sesmgr::start_command(command.substr(command_begin(words)), pid);
}

}  // namespace crt
