/*
 * Writes a shell script into a temporary tree, runs it in a tmux pane and reads the screen to
 * learn how the program fares. Arguments, environment and job control take effect only when the
 * script is built, so they must be settled by then. The tree is declared before the pane: it is
 * there first to give the socket's path, and it outlives the pane, whose destructor needs that
 * socket to stop the server.
 */
#include "terminal_program.h"

#include <fstream>

#include <gtest/gtest.h>

#include "dialog_template.h"

namespace {

// Within single quotes the shell takes everything literally but the quote itself, which therefore
// closes the string, follows escaped and opens it again: it's becomes 'it'\''s'. An empty text
// becomes '', still an argument.
std::string quoted(const std::string &text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

// The server's socket goes with the tree.
TerminalProgram::TerminalProgram(int columns, int rows) : pane_(tree_.host("tmux.socket"), columns, rows)
{
    tree_.file("home/FOSSIK.PRO", "\n\nMAXIMIZE\n");
}

bool TerminalProgram::start(const std::vector<std::string> &args, const std::string &binary)
{
    const std::string home = tree_.host("home");
    std::string program = quoted(binary);
    for (const std::string &arg : args)
        program.append(" ").append(quoted(arg));
    std::string environment;
    // The exports come after the script's own unset and defaults, so an added LC_ALL=C holds.
    for (const std::string &assignment : env_)
        environment.append("export ").append(quoted(assignment)).append("\n");
    // A job stopped is continued in the foreground at the next Enter.
    std::string jobControl, continued;
    if (as_job_) {
        jobControl = "set -m\n";
        // 148 is 128 plus 20, SIGTSTP on Linux. The status is taken again after fg, so a second
        // suspend goes round once more.
        continued = std::string("while [ \"$status\" = 148 ]; do echo ") + STOPPED +
                    "; read again; fg >/dev/null; status=$?; done\n";
    }
    // The inner shell leaves its process id, which the program keeps
    // through exec, so that a test can signal the program itself.
    const std::string script = "unset DISPLAY OS2_DRIVES LC_ALL TMUX TMUX_PANE\n"
                               "export HOME=" +
                               quoted(home) +
                               " TERM=xterm-256color PMDRIVER=tty LANG=C.UTF-8 PATH=/usr/bin:/bin\n"
                               "cd \"$HOME\" || exit 1\n" +
                               environment + jobControl + "sh -c 'echo $$ > ../pid; exec \"$0\" \"$@\"' " + program +
                               "\n"
                               "status=$?\n" +
                               continued + "echo \"" + ENDED +
                               "$status\"\n"
                               "stty -a\n"
                               "exec sleep 3600\n";
    tree_.file("session.sh", script);
    return pane_.start(home, "sh " + quoted(tree_.host("session.sh")));
}

pid_t TerminalProgram::pid() const
{
    std::ifstream in(tree_.host("pid"));
    // Stays 0 when the file cannot be opened, which a caller can tell from a real process id.
    pid_t id = 0;
    in >> id;
    return id;
}

std::optional<Cell> TerminalProgram::await_dialog()
{
    // A program that ends at start-up says so at once.
    if (!pane_.await("the dialog", [](const Screen &s) { return dialog_top_left(s).has_value() || s.shows(ENDED); }))
        return std::nullopt;
    // The wait ends on either sight, so the end is ruled out before the dialog is located.
    if (pane_.last().shows(ENDED)) {
        ADD_FAILURE() << "the program ended instead of showing its dialog\n" << pane_.last().dump();
        return std::nullopt;
    }
    return dialog_top_left(pane_.last());
}

bool TerminalProgram::await_end()
{
    return pane_.await("the end of the program", [](const Screen &s) { return s.shows(ENDED); });
}
