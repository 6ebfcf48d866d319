// Edition 2.21's search dialog on the X11 driver, as a screenshot shows it:
// from the top the location label and one wide entry field, the actions,
// the status line, the list and the push buttons, each with its text at the
// template's place; nothing where 4.30 has its search text and options.

#include <optional>

#include "await.h"
#include "x11_dialog_fixture.h"

namespace {

const std::string TITLE = "FOSSIK v2.21";
constexpr int CX = 301;
constexpr int CY = 211;

struct Place {
    const char *what;
    int x, y, cx, cy;
};

// Top to bottom, each a control that shows text or a frame.
constexpr Place SHOWN[] = {
    {"location label", 10, 184, 243, 8},
    {"location entry", 12, 172, 276, 8},
    {"actions group", 10, 139, 281, 22},
    {"Browse", 14, 142, 55, 10},
    {"Command", 206, 142, 55, 10},
    {"status line", 10, 122, 279, 8},
    {"Files Found label", 10, 106, 252, 8},
    {"list box", 11, 45, 280, 60},
    {"Search", 10, 27, 45, 12},
    {"Cancel", 246, 27, 45, 12},
};
// Between the entry and the actions, where 4.30 has its search options.
constexpr Place EMPTY = {"the gap above the actions", 10, 162, 281, 9};

// The client area fills the shell less borders alike on each side.
RootRect place_of(const RootRect &shell, const FontCell &cell, const Place &p)
{
    const int border = (shell.cx - CX * cell.cx / 4) / 2;
    const int bottom = shell.y + shell.cy - border;
    return RootRect{shell.x + border + p.x * cell.cx / 4, bottom - (p.y + p.cy) * cell.cy / 8, p.cx * cell.cx / 4,
                    p.cy * cell.cy / 8};
}

double share(const Image &picture, bool (*wanted)(Rgb))
{
    if (picture.empty()) return 0;
    int n = 0;
    for (int y = 0; y < picture.cy(); ++y)
        for (int x = 0; x < picture.cx(); ++x)
            n += picture.counts(x, y) && wanted(picture.at(x, y)) ? 1 : 0;
    return static_cast<double>(n) / (picture.cx() * picture.cy());
}

bool dark(Rgb c) { return c.r < DARK && c.g < DARK && c.b < DARK; }
bool white(Rgb c) { return c == Rgb{255, 255, 255}; }

} // namespace

TEST_F(SearchDialog, Edition221ShowsItsControlsTopToBottomAndNoTextSearch)
{
    tree.file("home/readme.txt", "x");
    // With a location it opens normal: without one it starts minimised.
    ASSERT_TRUE(start({"C:*.txt"}, {}, FOSSIK221));
    XWindowId shell = NO_WINDOW;
    ASSERT_TRUE(await([&] {
        shell = shown(TITLE);
        return shell != NO_WINDOW || !program->running();
    }));
    ASSERT_NE(shell, NO_WINDOW) << program_output();
    const std::optional<RootRect> frame = x.place(shell);
    ASSERT_TRUE(frame);

    const Image still = await_still(*frame, std::chrono::milliseconds(200));
    ASSERT_FALSE(still.empty());
    for (const Place &p : SHOWN) {
        SCOPED_TRACE(p.what);
        const Image shot = picture(place_of(*frame, cell, p));
        EXPECT_GT(share(shot, dark), 0.0) << keep_for_failure(shot, p.what);
    }
    // One entry field across the dialog: no second one beside it.
    const Image entry = picture(place_of(*frame, cell, SHOWN[1]));
    EXPECT_GT(share(entry, white), 0.6) << keep_for_failure(entry, "location entry");
    const Image gap = picture(place_of(*frame, cell, EMPTY));
    EXPECT_EQ(share(gap, dark), 0.0) << keep_for_failure(gap, EMPTY.what);
}
