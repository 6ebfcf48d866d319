#include "session.h"

#include <unistd.h>

#include <string_view>

#include "command_words.h"
#include "doscalls.h"
#include "hostpath.h"
#include "program.h"

namespace sesmgr {
namespace {

constexpr std::string_view COMMAND_PROCESSOR = "CMD.EXE";
constexpr const char *HOST_SHELL = "/bin/sh";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

USHORT host_argument(std::string_view word, std::string &argument)
{
    if (!is_drive_path(word)) {
        argument = word;
        return NO_ERROR;
    }
    return os2_host_path(word, argument);
}

// A plain program's inputs: its blank-separated arguments, except that
// inputs beginning with a drive path are that one path, blanks and all.
USHORT plain_arguments(std::string_view inputs, std::vector<std::string> &args)
{
    inputs = trim(inputs);
    if (inputs.empty()) return NO_ERROR;
    if (is_drive_path(inputs)) {
        std::string path;
        const USHORT rc = os2_host_path(inputs, path);
        if (rc == NO_ERROR) args.push_back(std::move(path));
        return rc;
    }
    while (!inputs.empty()) {
        size_t end = 0;
        while (end < inputs.size() && !is_blank(inputs[end]))
            ++end;
        std::string argument;
        const USHORT rc = host_argument(inputs.substr(0, end), argument);
        if (rc != NO_ERROR) return rc;
        args.push_back(std::move(argument));
        inputs = trim(inputs.substr(end));
    }
    return NO_ERROR;
}

// The program the command text names, ready for the shell, and whether it
// shows a window of its own.
USHORT shell_program(std::string_view name, bool terminalGiven, std::string &text, bool &ownWindow)
{
    Program program;
    USHORT rc = find_program(name, terminalGiven, program);
    if (rc != NO_ERROR) return rc;
    if (access(program.argv.front().c_str(), X_OK) != 0) return ERROR_ACCESS_DENIED;
    ownWindow = program.ownWindow;
    for (const std::string &word : program.argv) {
        if (!text.empty()) text += ' ';
        text += crt::shell_quote(word);
    }
    return NO_ERROR;
}

// The command text for the host shell, split and converted as the command
// processor's system does: its first word the program found, the rest as
// crt::shell_command writes it.
USHORT shell_text(std::string_view command, bool terminalGiven, std::string &text, bool &ownWindow)
{
    const std::vector<crt::CommandWord> words = crt::split_command(command);
    if (words.empty()) return ERROR_INVALID_PARAMETER;
    const USHORT rc = shell_program(words.front().text, terminalGiven, text, ownWindow);
    if (rc != NO_ERROR) return rc;
    const std::string_view rest = command.substr(words.front().end);
    std::string args;
    if (USHORT rc = crt::shell_command(rest, crt::split_command(rest), args); rc != NO_ERROR) return rc;
    text += args;
    return NO_ERROR;
}

// "/C" and what follows it; false for any other inputs.
bool command_after_switch(std::string_view inputs, std::string_view &command)
{
    inputs = trim(inputs);
    if (inputs.size() < 2 || !same_blind(inputs.substr(0, 2), "/C")) return false;
    if (inputs.size() > 2 && !is_blank(inputs[2])) return false;
    command = inputs.substr(2);
    return true;
}

} // namespace

USHORT build_session(const STARTDATA &sd, bool terminalGiven, Session &session)
{
    if (sd.PgmName == nullptr) return ERROR_INVALID_PARAMETER;
    const std::string_view inputs = sd.PgmInputs == nullptr ? "" : sd.PgmInputs;
    if (same_blind(sd.PgmName, COMMAND_PROCESSOR)) {
        std::string_view command;
        if (!command_after_switch(inputs, command)) return ERROR_INVALID_PARAMETER;
        std::string text;
        bool ownWindow = false;
        const USHORT rc = shell_text(command, terminalGiven, text, ownWindow);
        if (rc != NO_ERROR) return rc;
        session.argv = {HOST_SHELL, "-c", text};
        // A command shows its text in a terminal, unless it only hands the
        // file to the desktop's opener.
        session.needsTerminal = !ownWindow;
        return NO_ERROR;
    }
    Program program;
    USHORT rc = find_program(sd.PgmName, terminalGiven, program);
    if (rc != NO_ERROR) return rc;
    rc = plain_arguments(inputs, program.argv);
    if (rc != NO_ERROR) return rc;
    session.argv = std::move(program.argv);
    session.needsTerminal = program.needsTerminal;
    return NO_ERROR;
}

} // namespace sesmgr
