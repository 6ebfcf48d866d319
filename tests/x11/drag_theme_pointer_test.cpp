// The drag's pointers as the desktop's cursor theme draws them, so that the
// drag looks as in the user's other programs: the theme's copy cursor over a
// window that takes the file, its no-drop cursor over one that does not (the
// dialog itself), and its arrow once the drag has ended over the dialog;
// the newer names where a theme has only those; the theme named by the
// variable or by the display's resources; alone on the display and in
// window managers' frames. A theme without the drag's cursors, or none at
// all, gives the layer's own pictures, never the cursor font's X.
#include <cstdint>
#include <map>
#include <sstream>

#include "cursor_pictures.h"
#include "cursor_theme.h"
#include "drag_fixture.h"

namespace {

constexpr const char *THEME = "fossik-test";
// Right of the option boxes, where no control lies: the dialog refuses a
// drop there, and a release there ends the drag without a word.
constexpr DialogItem EMPTY_SPOT = {0, "empty spot", 300, 150, 4, 8};

// Each cursor a test theme may hold, in a colour of its own.
const std::map<std::string, std::uint32_t> COLOURS = {
    {"dnd-copy", 0xFFE00000u}, {"copy", 0xFFE08000u},    {"dnd-no-drop", 0xFF0000E0u}, {"not-allowed", 0xFF00A0E0u},
    {"left_ptr", 0xFF00A000u}, {"default", 0xFF80E000u}, {"X_cursor", 0xFFE000E0u},    {"hand2", 0xFFE0E000u},
};

enum class Named { ByVariable, ByResource, Nowhere };

struct ThemeCase {
    const char *name;
    const char *manager;
    Named named;
    std::vector<std::string> cursors; // what the theme holds
    // The theme's cursor that shows; nullptr where the layer's picture
    // shows, or, for the arrow, the cursor font's.
    const char *taken, *refused, *arrow;
};

const std::vector<std::string> EVERY_NAME = {"dnd-copy", "copy", "dnd-no-drop", "not-allowed", "left_ptr", "default"};

const ThemeCase THEME_CASES[] = {
    {"TheThemesDragCursors", "alone", Named::ByVariable, EVERY_NAME, "dnd-copy", "dnd-no-drop", "left_ptr"},
    {"TheThemesDragCursorsUnderOpenbox", "openbox", Named::ByVariable, EVERY_NAME, "dnd-copy", "dnd-no-drop",
     "left_ptr"},
    {"TheThemesDragCursorsUnderFluxbox", "fluxbox", Named::ByVariable, EVERY_NAME, "dnd-copy", "dnd-no-drop",
     "left_ptr"},
    {"TheNewerNamesOfAThemeThatHasOnlyThose",
     "alone",
     Named::ByVariable,
     {"copy", "not-allowed", "default"},
     "copy",
     "not-allowed",
     "default"},
    {"TheThemeTheDisplaysResourcesName",
     "alone",
     Named::ByResource,
     {"dnd-copy", "dnd-no-drop", "left_ptr"},
     "dnd-copy",
     "dnd-no-drop",
     "left_ptr"},
    {"TheLayersPicturesForAThemeWithoutDragCursors",
     "alone",
     Named::ByVariable,
     {"X_cursor", "hand2", "left_ptr"},
     nullptr,
     nullptr,
     "left_ptr"},
    {"TheLayersPicturesWithoutATheme", "alone", Named::Nowhere, {}, nullptr, nullptr, nullptr},
    {"TheLayersPicturesWithoutAThemeUnderOpenbox", "openbox", Named::Nowhere, {}, nullptr, nullptr, nullptr},
    {"TheLayersPicturesWithoutAThemeUnderFluxbox", "fluxbox", Named::Nowhere, {}, nullptr, nullptr, nullptr},
};

void PrintTo(const ThemeCase &c, std::ostream *out) { *out << c.name; }

std::string describe(const PointerShape &shape)
{
    std::ostringstream out;
    out << shape.cx << "x" << shape.cy << " hot spot " << shape.x_hot << "," << shape.y_hot;
    if (!shape.pixels.empty()) out << std::hex << ", first pixel " << shape.pixels.front();
    return out.str();
}

class DragThemePointer : public DragFromDialog, public testing::WithParamInterface<ThemeCase> {
protected:
    // The theme's own cursors, by name.
    std::map<std::string, PointerShape> theme;

    void expect_shape(size_t change, const char *themes, const POINTERRES *picture, const char *what)
    {
        const PointerShape &shown = pointer.changes().at(change);
        const PointerShape expected = themes != nullptr ? theme.at(themes) : shape_of_picture(*picture);
        EXPECT_TRUE(shown.same_picture(expected))
            << what << ": the pointer shows " << describe(shown) << ", not "
            << (themes != nullptr ? std::string("the theme's ") + themes : std::string("the layer's picture")) << " ("
            << describe(expected) << ")";
    }
};

TEST_P(DragThemePointer, ShowsTheThemesCursorsOrTheLayersOwnPictures)
{
    const ThemeCase &c = GetParam();
    ASSERT_TRUE(pointer.watching()) << "the X server has no XFixes";
    ASSERT_NO_FATAL_FAILURE(manage_with(c.manager));
    tree.dir("icons");
    for (const std::string &name : c.cursors)
        theme[name] = write_theme_cursor(tree.host(std::string("icons/") + THEME), name, COLOURS.at(name));
    // The program looks for themes only where the test put its own.
    std::vector<std::string> environment = {"XCURSOR_PATH=" + tree.host("icons")};
    if (c.named == Named::ByVariable) environment.push_back(std::string("XCURSOR_THEME=") + THEME);
    if (c.named == Named::ByResource) set_display_resources(x.display(), std::string("Xcursor.theme: ") + THEME + "\n");
    ASSERT_TRUE(find_and_select("docs/a.txt", environment));
    std::unique_ptr<Peer> taker = peer_at(left_below(), "taker", {"--receive"});
    ASSERT_TRUE(taker);
    const RootRect empty_spot = dialog->place_of(EMPTY_SPOT);
    // Before any drag the dialog shows the arrow, not the root window's pointer.
    if (c.arrow != nullptr) {
        EXPECT_TRUE(pointer.now().same_picture(theme.at(c.arrow)))
            << "before the drag the pointer shows " << describe(pointer.now());
    }

    // Each shape is read before the next step, so that none goes unseen.
    pointer.restart();
    ASSERT_TRUE(press());
    ASSERT_TRUE(pointer.await_changes(1));
    ASSERT_TRUE(move(in(*taker)));
    ASSERT_FALSE(taker->await_line("sent ").empty());
    ASSERT_TRUE(pointer.await_changes(2));
    ASSERT_TRUE(move(Click{empty_spot.centre_x(), empty_spot.centre_y()}));
    ASSERT_TRUE(pointer.await_changes(3));
    ASSERT_TRUE(release());
    ASSERT_TRUE(pointer.await_changes(4));

    expect_shape(0, c.refused, &NO_ENTRY_PICTURE, "pressed");
    expect_shape(1, c.taken, &PROGRAM_PICTURE, "over the window that takes the file");
    expect_shape(2, c.refused, &NO_ENTRY_PICTURE, "over the dialog, which refuses");
    if (c.arrow != nullptr) expect_shape(3, c.arrow, nullptr, "after the release");
    EXPECT_TRUE(takes_a_click());
    EXPECT_EQ(shown(NOTICE_NAME), NO_WINDOW);
    EXPECT_FALSE(dropped_before_close(*taker, "taker"));
}

INSTANTIATE_TEST_SUITE_P(Desktop, DragThemePointer, testing::ValuesIn(THEME_CASES),
                         [](const testing::TestParamInfo<ThemeCase> &info) { return info.param.name; });

} // namespace
