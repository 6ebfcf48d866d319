/*
 * Carries a dialog test from an empty X server to pixels that can be checked. SetUp checks the
 * server and the connection, measures the dialog's font and writes the profile, and start then
 * spawns the program on that tree. The await_ methods hand await a condition that looks at the
 * screen afresh, because the program draws in its own time. Controls are found by placing template
 * items on the located dialog, so await_dialog comes first and its result goes into the later
 * calls.
 */
#include "x11_dialog_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "await.h"
#include "status_line.h"

namespace {

constexpr int LIST_BOX = 110;
constexpr int STATUS_LINE = 60;

// No browse program or editor of its own; MAXIMIZE opens the dialog at
// start, QUIET keeps a double-click from sounding.
const std::string PROFILE = "* the dialog tests' profile\n\n\nMAXIMIZE\nQUIET\n";

} // namespace

// Both connections take their display name from server, so server must stay declared before x and
// input in the class.
SearchDialog::SearchDialog() : x(server.display()), input(server.display()) {}

void SearchDialog::SetUp()
{
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(x.connected()) << "cannot connect to " << server.display();
    // Measuring needs an open connection, so this stands after the check of x; a failed ASSERT
    // leaves SetUp at once.
    std::optional<FontCell> measured = dialog_font_cell(x.display());
    ASSERT_TRUE(measured) << "no font for the dialog";
    cell = *measured;
    tree.file("home/FOSSIK.PRO", PROFILE);
}

void SearchDialog::TearDown()
{
    if (HasFailure() && x.connected())
        fprintf(stderr, "the screen at the end: %s\n", keep_for_failure(screenshot(x, x.root()), "screen").c_str());
}

bool SearchDialog::start(const std::vector<std::string> &args, const std::vector<std::string> &environment,
                         const std::string &binary)
{
    program = std::make_unique<X11Program>(tree, server.display(), args, environment, binary);
    EXPECT_TRUE(program->started()) << "cannot start " << binary;
    return program->started();
}

XWindowId SearchDialog::shown(const std::string &name) const
{
    return program == nullptr ? NO_WINDOW : x.top_level(program->pid(), name);
}

Image SearchDialog::picture(const RootRect &rect) const
{
    return program == nullptr ? screenshot(x, rect) : screenshot(x, rect, program->pid());
}

// Needs an earlier call of start, since the condition asks program whether it still runs.
std::optional<DialogOnScreen> SearchDialog::await_dialog()
{
    std::optional<DialogOnScreen> dialog;
    bool up = await([&] {
        XWindowId shell = shown(DIALOG_NAME);
        if (shell != NO_WINDOW) dialog = locate_dialog(x, shell, cell);
        // A program that has ended stops the wait too, so a crash is reported at once and not
        // after the whole time limit.
        return dialog.has_value() || !program->running();
    });
    // The wait also succeeds when the program ended, so the dialog itself has to be checked as
    // well.
    EXPECT_TRUE(up && dialog) << "no dialog named \"" << DIALOG_NAME << "\" with its list box where the template "
                              << "puts it; the program wrote:\n"
                              << program_output();
    return dialog;
}

std::optional<std::vector<TextRow>> SearchDialog::await_list_rows(const DialogOnScreen &dialog, size_t count)
{
    RootRect list = list_place(dialog);
    std::vector<TextRow> rows;
    if (await([&] {
            rows = text_rows(picture(list));
            return rows.size() == count;
        }))
        return rows;
    ADD_FAILURE() << "the list box shows " << rows.size() << " lines of text, not " << count;
    return std::nullopt;
}

bool SearchDialog::await_status(const DialogOnScreen &dialog, const std::string &text)
{
    const RootRect line = dialog.place_of(dialog_item(STATUS_LINE));
    // The text is not read but measured: the dark span on the line must match the width that the
    // wanted text would have, within INK_SLACK pixels either way.
    const int wanted = ink_width(x.display(), text);
    int shown = 0;
    if (await([&] {
            shown = dark_span(picture(line));
            return std::abs(shown - wanted) <= INK_SLACK;
        }))
        return true;
    ADD_FAILURE() << "the status line does not show \"" << text << "\": its text is " << shown << " pixels wide, not "
                  << wanted;
    return false;
}

bool SearchDialog::await_place(XWindowId window, const RootRect &expected)
{
    std::optional<RootRect> now;
    if (await([&] {
            now = x.place(window);
            // A window that is gone has no place, which equals no rectangle, so the wait goes on.
            return now == expected;
        }))
        return true;
    ADD_FAILURE() << "the window is at " << (now ? describe(*now) : "no place") << ", not " << describe(expected);
    return false;
}

Image SearchDialog::await_still(const RootRect &rect, std::chrono::milliseconds between)
{
    Image last;
    const bool still = await([&] {
        Image now = picture(rect);
        // The first picture has nothing to be compared with, and an empty one never counts as
        // still. With between at 100 ms, pictures are taken at about 0 and 100 ms; if they differ,
        // the second becomes the reference for a third at about 200 ms.
        const bool same = !last.empty() && now == last;
        last = std::move(now);
        if (!same) std::this_thread::sleep_for(between);
        return same;
    });
    EXPECT_TRUE(still) << "the screen never held still at " << describe(rect);
    return still ? last : Image{};
}

std::string SearchDialog::program_output() const { return program == nullptr ? "" : program->output(); }

std::string search_complete(int found) { return "Search Complete... " + std::to_string(found) + " file(s) found."; }

RootRect list_place(const DialogOnScreen &dialog) { return dialog.place_of(dialog_item(LIST_BOX)); }

Click centre_of(const DialogOnScreen &dialog, int id)
{
    const RootRect place = dialog.place_of(dialog_item(id));
    return Click{place.centre_x(), place.centre_y()};
}

Click on_line(const DialogOnScreen &dialog, const TextRow &row)
{
    const RootRect list = list_place(dialog);
    // The row is in the list box's own pixels, so the list's corner is added. A list at 100,50
    // with a row from left 4, top 20 to bottom 32 gives the point 114,76.
    return Click{list.x + row.left + 10, list.y + (row.top + row.bottom) / 2};
}
