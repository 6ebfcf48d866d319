/*
 * Drives the search dialog by keys alone, from the start of the program to a selected line in its
 * list. A wait on the screen or the cursor stands between the groups of keys, and a wait that
 * fails ends the run with no cell. The last Space is sent without a wait.
 */
#include "found_file.h"

#include <vector>

#include "dialog_template.h"

namespace {

// Tab goes from the file-name entry over the text entry and the options to
// the actions, and from the last action to the list.
constexpr int TABS_TO_EDIT = 6;
constexpr int TABS_TO_COMMAND = 8;
constexpr int TABS_TO_LIST = 9;

} // namespace

std::optional<Cell> select_found_file(TerminalProgram &program, const std::string &location, Action action)
{
    if (!program.start({location})) return std::nullopt;
    const std::optional<Cell> dialog = program.await_dialog();
    if (!dialog) return std::nullopt;
    TmuxPane &pane = program.pane();
    if (!pane.await("the search's end", [&](const Screen &s) {
            return shows_in(s, control(60), *dialog, "Search Complete... 1 file(s) found.");
        }))
        return std::nullopt;

    const int tabs = action == Action::Edit ? TABS_TO_EDIT : TABS_TO_COMMAND;
    pane.keys(std::vector<std::string>(static_cast<size_t>(tabs), "Tab"));
    pane.keys({"Space"});
    const Control &radio = control(static_cast<int>(action));
    if (!pane.await("the action chosen",
                    [&](const Screen &s) { return shows_in(s, radio, *dialog, shown_text(radio, true)); }))
        return std::nullopt;
    // The Tabs left from the chosen button: 9 - 6 = 3 from Edit, 9 - 8 = 1 from Command.
    pane.keys(std::vector<std::string>(static_cast<size_t>(TABS_TO_LIST - tabs), "Tab"));
    const int line = control_cell(LIST_BOX, *dialog).row;
    // The cursor's row tells the focus, so the screen's text is not looked at.
    if (!pane.await("the list's focus", [&](const Screen &) { return pane.cursor().row == line; })) return std::nullopt;
    pane.keys({"Space"});
    return dialog;
}
