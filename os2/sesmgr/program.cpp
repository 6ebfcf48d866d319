#include "program.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "doscalls.h"
#include "hostpath.h"

namespace sesmgr {
namespace {

constexpr std::string_view EXE_SUFFIX = ".EXE";
constexpr const char *OPENER = "xdg-open";

// The platform's own programs that stand for the user's choice of one.
struct SystemProgram {
    std::string_view name;
    std::vector<const char *> variables;  // the first set one names the program, with its words
    const char *standard;                 // when none is set; null: the desktop's opener
    bool openerWithoutTerminal;           // where no terminal can be given, the desktop's opener instead
};

// An editor that is set is started even where it gets no terminal, so that
// the start can be refused on a display rather than pass unseen.
const SystemProgram SYSTEM_PROGRAMS[] = {
    {"E.EXE", {"VISUAL", "EDITOR"}, nullptr, false},
    {"FVP.EXE", {"PAGER"}, "less", true},
};

bool has_exe_suffix(std::string_view name)
{
    return name.size() > EXE_SUFFIX.size() && same_blind(name.substr(name.size() - EXE_SUFFIX.size()), EXE_SUFFIX);
}

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool exists(const std::string &hostPath)
{
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0;
}

bool is_regular(const std::string &hostPath)
{
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The names to try: as given, then without ".EXE"; each of them on PATH
// also in lower case, since the platform finds programs whatever their case
// and host programs rarely carry its upper-case names.
std::vector<std::string> candidates(std::string_view name, bool lowerToo)
{
    std::vector<std::string> names;
    auto add = [&](std::string_view candidate) {
        names.emplace_back(candidate);
        if (lowerToo && lower(candidate) != candidate) names.push_back(lower(candidate));
    };
    add(name);
    if (has_exe_suffix(name)) add(name.substr(0, name.size() - EXE_SUFFIX.size()));
    return names;
}

USHORT find_drive_program(std::string_view name, std::string &hostPath)
{
    USHORT firstError = NO_ERROR;
    for (const std::string &candidate : candidates(name, false)) {
        std::string path;
        const USHORT rc = os2_host_path(candidate, path);
        if (rc == NO_ERROR && exists(path)) {
            hostPath = path;
            return NO_ERROR;
        }
        // A listed file that is gone, or another now, is not stood in for
        // by a name without its suffix.
        if (rc == ERROR_NOT_THE_FOUND_FILE) return rc;
        if (firstError == NO_ERROR) firstError = rc;
    }
    return firstError == NO_ERROR ? ERROR_FILE_NOT_FOUND : firstError;
}

USHORT find_host_program(std::string_view name, std::string &hostPath)
{
    if (name.find('/') != std::string_view::npos) {
        hostPath = name;
        return exists(hostPath) ? NO_ERROR : ERROR_FILE_NOT_FOUND;
    }
    if (is_drive_path(name) || name.find('\\') != std::string_view::npos) return find_drive_program(name, hostPath);
    for (const std::string &candidate : candidates(name, true))
        if (find_on_path(candidate, hostPath)) return NO_ERROR;
    return ERROR_FILE_NOT_FOUND;
}

std::vector<std::string> words(const char *text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The program the first variable that is set names, with the words it
// carries, else the standard one; empty when there is neither.
std::vector<std::string> users_choice(const SystemProgram &system)
{
    for (const char *name : system.variables) {
        const char *value = std::getenv(name);
        if (value != nullptr) {
            std::vector<std::string> chosen = words(value);
            if (!chosen.empty()) return chosen;
        }
    }
    if (system.standard != nullptr) return {system.standard};
    return {};
}

// The user's program talks to a terminal; the desktop's opener shows a
// window of its own.
USHORT find_system_program(const SystemProgram &system, bool terminalGiven, Program &program)
{
    std::vector<std::string> argv = users_choice(system);
    if (system.openerWithoutTerminal && !terminalGiven) argv.clear();
    program.needsTerminal = !argv.empty();
    program.ownWindow = argv.empty();
    if (argv.empty()) argv.emplace_back(OPENER);
    std::string hostPath;
    const USHORT rc = find_host_program(argv.front(), hostPath);
    if (rc != NO_ERROR) return rc;
    argv.front() = hostPath;
    program.argv = std::move(argv);
    return NO_ERROR;
}

}  // namespace

bool same_blind(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool is_drive_path(std::string_view word)
{
    return word.size() >= 2 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':';
}

USHORT find_program(std::string_view name, bool terminalGiven, Program &program)
{
    for (const SystemProgram &system : SYSTEM_PROGRAMS)
        if (same_blind(name, system.name)) return find_system_program(system, terminalGiven, program);
    std::string hostPath;
    const USHORT rc = find_host_program(name, hostPath);
    if (rc != NO_ERROR) return rc;
    program.argv = {hostPath};
    program.needsTerminal = false;
    program.ownWindow = false;
    return NO_ERROR;
}

std::string host_program_name(std::string_view name)
{
    std::string hostPath;
    for (const std::string &candidate : candidates(name, true))
        if (find_on_path(candidate, hostPath)) return candidate;
    return std::string(name);
}

bool find_on_path(std::string_view name, std::string &hostPath)
{
    const char *path = std::getenv("PATH");
    if (path == nullptr || name.empty()) return false;
    std::string_view dirs(path);
    while (true) {
        const size_t end = dirs.find(':');
        std::string dir(dirs.substr(0, end));
        if (dir.empty()) dir = '.';  // an empty entry is the working directory
        const std::string candidate = dir + "/" + std::string(name);
        if (is_regular(candidate)) {
            hostPath = candidate;
            return true;
        }
        if (end == std::string_view::npos) return false;
        dirs.remove_prefix(end + 1);
    }
}

}  // namespace sesmgr
