/*
 * Turns a program name as the user or a caller gives it into a host path and an argument list.
 * find_program asks for system programs first and leaves the rest to find_host_program, which
 * picks the search by the name's form: a slash means a host path, a drive or backslash a platform
 * path, and a bare name is looked for on PATH. candidates supplies the spellings for the last two,
 * and the first that fits wins.
 */
#include "program.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

#include "doscalls.h"
#include "hostpath.h"
#include "system_program.h"

namespace sesmgr {
namespace {

constexpr std::string_view EXE_SUFFIX = ".EXE";

bool has_exe_suffix(std::string_view name)
{
    // The name must be longer than the suffix, so ".EXE" alone does not count and stripping never
    // leaves an empty name.
    return name.size() > EXE_SUFFIX.size() && same_blind(name.substr(name.size() - EXE_SUFFIX.size()), EXE_SUFFIX);
}

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Follows symbolic links, and a directory counts as well.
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
    // With lowerToo, "Edit.EXE" gives "Edit.EXE", "edit.exe", "Edit", "edit", in that order. A
    // name already in lower case is not added twice.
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
        // Keeps the error of the name as given, so that a later try without the suffix does not
        // hide it. A path that was translated but does not exist leaves NO_ERROR here, which
        // becomes ERROR_FILE_NOT_FOUND at the end.
        if (firstError == NO_ERROR) firstError = rc;
    }
    return firstError == NO_ERROR ? ERROR_FILE_NOT_FOUND : firstError;
}

} // namespace

USHORT find_host_program(std::string_view name, std::string &hostPath)
{
    // Tested first, so a name with both kinds of slash is a host path. It is taken as it stands,
    // with no other case or suffix tried.
    if (name.find('/') != std::string_view::npos) {
        hostPath = name;
        return exists(hostPath) ? NO_ERROR : ERROR_FILE_NOT_FOUND;
    }
    if (is_drive_path(name) || name.find('\\') != std::string_view::npos) return find_drive_program(name, hostPath);
    for (const std::string &candidate : candidates(name, true))
        if (find_on_path(candidate, hostPath)) return NO_ERROR;
    return ERROR_FILE_NOT_FOUND;
}

// Compares without regard to case, byte by byte under the C locale functions; the casts keep bytes
// above 0x7F from reaching toupper as negative values.
bool same_blind(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool is_drive_path(std::string_view word)
{
    return word.size() >= 2 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':';
}

USHORT find_program(std::string_view name, bool terminalGiven, Program &program)
{
    if (is_system_program(name)) return find_system_program(name, terminalGiven, program);
    std::string hostPath;
    const USHORT rc = find_host_program(name, hostPath);
    if (rc != NO_ERROR) return rc;
    program.argv = {hostPath};
    program.needsTerminal = false;
    program.ownWindow = false;
    return NO_ERROR;
}

// Gives the spelling that was found on PATH, not its path; a name not found comes back unchanged.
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
    // Takes one entry a turn: "/bin::/usr/bin" is tried as "/bin", "." and "/usr/bin". The last
    // entry has no colon after it, which ends the search once it has been tried.
    while (true) {
        const size_t end = dirs.find(':');
        std::string dir(dirs.substr(0, end));
        if (dir.empty()) dir = '.'; // an empty entry is the working directory
        const std::string candidate = dir + "/" + std::string(name);
        // A directory of the same name is passed over and the search goes on.
        if (is_regular(candidate)) {
            hostPath = candidate;
            return true;
        }
        if (end == std::string_view::npos) return false;
        dirs.remove_prefix(end + 1);
    }
}

} // namespace sesmgr
