// The search dialog on the X11 driver, as the screen shows it: a window of
// the template's size in the driver's units, with an input-only X window at
// each control's place (found through the X tree, as another program finds
// the window under a point) and white entry fields.
#include <vector>

#include "await.h"
#include "x11_dialog_fixture.h"

namespace {

// A point inside the control where no control above it lies: each control
// lies below those before it in the template, and a group box below the
// controls it frames.
std::optional<std::pair<int, int>> own_point(const DialogOnScreen &dialog, const DialogItem &item)
{
    RootRect place = dialog.place_of(item);
    const std::pair<int, int> candidates[] = {{place.centre_x(), place.centre_y()},
                                              {place.x + 2, place.y + 2},
                                              {place.right() - 3, place.y + 2},
                                              {place.x + 2, place.bottom() - 3},
                                              {place.right() - 3, place.bottom() - 3}};
    for (auto [px, py] : candidates) {
        bool covered = false;
        // Earlier controls lie above later ones; a group box lies beneath
        // every control.
        for (const DialogItem &other : SEARCH_DIALOG) {
            bool above = &other < &item || (item.group_box && !other.group_box);
            if (&other != &item && above && dialog.place_of(other).contains(px, py)) covered = true;
        }
        if (!covered) return std::pair{px, py};
    }
    return std::nullopt;
}

// The input-only windows of the dialog's frame at a place.
int input_only_windows_at(const XClient &x, XWindowId frame, const std::string &place)
{
    int windows = 0;
    for (XWindowId child : x.children(frame)) {
        std::optional<RootRect> at = x.place(child);
        if (at && describe(*at) == place && x.input_only(child)) ++windows;
    }
    return windows;
}

// The share of a picture's pixels that are white.
double white_share(const Image &picture)
{
    if (picture.empty()) return 0;
    int white = 0;
    for (int y = 0; y < picture.cy(); ++y)
        for (int x = 0; x < picture.cx(); ++x)
            if (picture.counts(x, y) && picture.at(x, y) == Rgb{255, 255, 255}) ++white;
    return static_cast<double>(white) / (picture.cx() * picture.cy());
}

} // namespace

TEST_F(SearchDialog, HasTheTemplatesSizeInTheDialogFontsUnits)
{
    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    // The client area is the template's size; the frame adds borders alike
    // on both sides, narrower than a character, and above them a title bar
    // lower than two lines.
    EXPECT_EQ(dialog->shell.cx, dialog->dx(DIALOG_CX) + 2 * dialog->client_left) << describe(dialog->shell);
    EXPECT_GE(dialog->client_left, 0);
    EXPECT_LT(dialog->client_left, cell.cx);
    EXPECT_GE(dialog->client_bottom, 0);
    EXPECT_LT(dialog->client_bottom, cell.cx);
    int above = dialog->shell.cy - dialog->client_bottom - dialog->dy(DIALOG_CY);
    EXPECT_GT(above, dialog->client_bottom) << "no title bar above the client area";
    EXPECT_LT(above, 2 * cell.cy + dialog->client_bottom);
}

TEST_F(SearchDialog, EveryControlHasAnInputOnlyWindowAtItsPlace)
{
    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    const RootRect list = list_place(*dialog);
    const XWindowId frame = x.parent(x.window_at(list.centre_x(), list.centre_y()));
    for (const DialogItem &item : SEARCH_DIALOG) {
        SCOPED_TRACE(item.what);
        const std::string wanted = describe(dialog->place_of(item));
        // Where it lies on top, the window under the point is its own.
        if (std::optional<std::pair<int, int>> point = own_point(*dialog, item)) {
            XWindowId at = x.window_at(point->first, point->second);
            EXPECT_TRUE(x.input_only(at));
            std::optional<RootRect> place = x.place(at);
            EXPECT_EQ(place ? describe(*place) : "nothing", wanted);
        }
        EXPECT_EQ(input_only_windows_at(x, frame, wanted), 1) << "input-only windows of the dialog at " << wanted;
    }
}

TEST_F(SearchDialog, EntryFieldsShowWhite)
{
    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    for (int id : {100, 101}) {
        const DialogItem &entry = dialog_item(id);
        SCOPED_TRACE(entry.what);
        // Painting reaches the screen at the display's pace, after the
        // windows are in place.
        bool white = await([&] { return white_share(picture(dialog->place_of(entry))) > 0.5; });
        EXPECT_TRUE(white);
    }
}

// Edition 4.21 has no Search Options: the entry fields sit where their row
// was, and the double-click group is the template's last control.
constexpr DialogItem SEARCH_DIALOG_421[] = {
    {50, "file name label", 10, 190, 120, 8}, {100, "file name entry", 12, 176, 110, 8},
    {50, "text label", 138, 190, 130, 8},     {101, "text entry", 140, 176, 128, 8},
    {60, "status line", 10, 127, 282, 8},     {50, "Files Found label", 11, 114, 252, 8},
    {202, "Browse", 14, 144, 55, 10},         {201, "Edit", 79, 144, 55, 10},
    {200, "Execute", 138, 144, 55, 10},       {203, "Command", 206, 144, 55, 10},
    {110, "list box", 11, 53, 315, 60},       {1, "Search", 21, 30, 45, 12},
    {4, "NoClear", 104, 30, 45, 12},          {5, "Save", 185, 30, 45, 12},
    {2, "Cancel", 266, 30, 45, 12},           {50, "actions group", 11, 142, 259, 22, true},
};

TEST_F(SearchDialog, Edition421HasNoSearchOptions)
{
    ASSERT_TRUE(start({}, {}, FOSSIK421));
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    const RootRect list = list_place(*dialog);
    const XWindowId frame = x.parent(x.window_at(list.centre_x(), list.centre_y()));
    for (const DialogItem &item : SEARCH_DIALOG_421) {
        SCOPED_TRACE(item.what);
        const std::string wanted = describe(dialog->place_of(item));
        EXPECT_EQ(input_only_windows_at(x, frame, wanted), 1) << "input-only windows of the dialog at " << wanted;
    }
    for (int id : {256, 210, 211, 212}) {
        const DialogItem &option = dialog_item(id);
        SCOPED_TRACE(option.what);
        EXPECT_EQ(input_only_windows_at(x, frame, describe(dialog->place_of(option))), 0);
    }
    // The entry fields show white where they are, and not where edition
    // 4.30 has them.
    for (int k : {1, 3}) {
        const DialogItem &entry = SEARCH_DIALOG_421[k];
        SCOPED_TRACE(entry.what);
        EXPECT_TRUE(await([&] { return white_share(picture(dialog->place_of(entry))) > 0.5; }));
        EXPECT_LT(white_share(picture(dialog->place_of(dialog_item(entry.id)))), 0.1);
    }
}
