#include "system_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "doscalls.h"
#include "sesmgr.h"
#include "terminal.h"

namespace sesmgr {
namespace {

// Where a candidate comes from: a variable that names it with its words, a
// program on PATH that talks to a terminal, or the desktop's opener, which
// shows a window of its own and needs a display.
enum class Source { Variable, OnPath, Opener };

struct Candidate {
    Source source;
    const char *name; // the variable, or the program
};

struct SystemProgram {
    std::string_view name;
    std::vector<Candidate> candidates;
    // A file viewer serves as well in the opener's window; an editor the
    // user chose is started even where it gets no terminal, so that the
    // start is refused on a display rather than pass unseen.
    bool terminalProgramsYieldToOpener;
    USHORT noneFound;
};

// Debian's order: the user's choice, the system's choice, then what every
// system has.
const SystemProgram SYSTEM_PROGRAMS[] = {
    {"E.EXE",
     {{Source::Variable, "VISUAL"},
      {Source::Variable, "EDITOR"},
      {Source::OnPath, "sensible-editor"},
      {Source::OnPath, "editor"},
      {Source::Opener, "xdg-open"},
      {Source::OnPath, "vi"}},
     false,
     ERROR_NO_EDITOR},
    {"FVP.EXE",
     {{Source::Variable, "PAGER"},
      {Source::OnPath, "sensible-pager"},
      {Source::OnPath, "pager"},
      {Source::OnPath, "less"},
      {Source::OnPath, "more"},
      {Source::Opener, "xdg-open"}},
     true,
     ERROR_NO_FILE_VIEWER},
};

const SystemProgram *system_program(std::string_view name)
{
    for (const SystemProgram &system : SYSTEM_PROGRAMS)
        if (same_blind(name, system.name)) return &system;
    return nullptr;
}

std::vector<std::string> words(const char *text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

std::vector<std::string> command_of(const Candidate &candidate)
{
    if (candidate.source != Source::Variable) return {candidate.name};
    const char *value = std::getenv(candidate.name);
    return value != nullptr ? words(value) : std::vector<std::string>{};
}

bool is_executable_file(const std::string &hostPath)
{
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(hostPath.c_str(), X_OK) == 0;
}

// The candidate as a program, when it is there to be run: one that a
// variable names may be missing, like any other, and the next is tried.
std::optional<Program> found(const Candidate &candidate, bool onDisplay)
{
    if (candidate.source == Source::Opener && !onDisplay) return std::nullopt;
    std::vector<std::string> argv = command_of(candidate);
    std::string hostPath;
    if (argv.empty() || find_host_program(argv.front(), hostPath) != NO_ERROR || !is_executable_file(hostPath))
        return std::nullopt;
    argv.front() = hostPath;
    Program program;
    program.argv = std::move(argv);
    program.ownWindow = candidate.source == Source::Opener;
    program.needsTerminal = !program.ownWindow;
    return program;
}

} // namespace

bool is_system_program(std::string_view name) { return system_program(name) != nullptr; }

USHORT find_system_program(std::string_view name, bool terminalGiven, Program &program)
{
    const SystemProgram *system = system_program(name);
    if (system == nullptr) return ERROR_FILE_NOT_FOUND;
    const bool onDisplay = on_display();
    const bool yield = system->terminalProgramsYieldToOpener && onDisplay && !terminalGiven;
    std::optional<Program> heldBack;
    for (const Candidate &candidate : system->candidates) {
        std::optional<Program> candidateProgram = found(candidate, onDisplay);
        if (!candidateProgram) continue;
        if (yield && candidateProgram->needsTerminal) {
            if (!heldBack) heldBack = std::move(candidateProgram);
            continue;
        }
        program = std::move(*candidateProgram);
        return NO_ERROR;
    }
    // With no opener the pager is still the file viewer: its start then
    // says that it needs a terminal.
    if (!heldBack) return system->noneFound;
    program = std::move(*heldBack);
    return NO_ERROR;
}

} // namespace sesmgr
