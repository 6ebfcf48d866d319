// Sizing the dialog, without a window manager and under real ones. The list
// takes what the dialog gains or loses in height: the controls above it keep
// their place under the title, those below it stay at the bottom, and the
// list shows as many more lines or fewer. The dialog stops at its least size,
// where every control shows whole and the list three lines, and none of its
// windows, nor a window manager's frame round one, shows anything outside
// it.
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "await.h"
#include "window_manager.h"
#include "x11_dialog_fixture.h"

namespace {

constexpr int LIST_BOX = 110;
constexpr int LEAST_LINES = 3;
// More than the tallest list here shows.
constexpr int FILES = 40;

class DialogSize : public SearchDialog, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        SearchDialog::SetUp();
        for (int k = 0; k < FILES; ++k)
            tree.file("home/f" + std::to_string(10 + k) + ".txt", "x");
        if (!GetParam().empty()) {
            tree.dir("wm");
            manager = std::make_unique<WindowManager>(x, server.display(), GetParam(), tree.host("wm"));
            ASSERT_TRUE(manager->running()) << GetParam() << " does not manage the display";
        }
    }

    std::unique_ptr<WindowManager> manager;
};

// The least width in the driver's units: the borders (as wide on the right
// as the client area's left edge lies from the shell's) round the list's
// right edge as the template places it, the rightmost of all controls.
int least_cx(const DialogOnScreen &dialog)
{
    const DialogItem &list = dialog_item(LIST_BOX);
    return 2 * dialog.client_left + dialog.dx(list.x) + dialog.dx(list.cx);
}

bool above_list(const DialogItem &item)
{
    const DialogItem &list = dialog_item(LIST_BOX);
    return item.y >= list.y + list.cy;
}

// Where a control lies in the dialog sized to now, taller by gained pixels
// than the template: below the list it keeps its distance from the bottom,
// above it from the top, and the list reaches from one to the other.
RootRect sized_place(const DialogOnScreen &now, const DialogItem &item, int gained)
{
    RootRect at = now.place_of(item);
    if (item.id == LIST_BOX) {
        at.y -= gained;
        at.cy += gained;
    } else if (above_list(item)) {
        at.y -= gained;
    }
    return at;
}

// The client area on the root: it begins below the title band as it did
// in the dialog opened.
RootRect client_of(const DialogOnScreen &now, const DialogOnScreen &opened)
{
    const int above = opened.shell.cy - opened.client_bottom - opened.dy(DIALOG_CY);
    return RootRect{now.shell.x + now.client_left, now.shell.y + above, now.shell.cx - 2 * now.client_left,
                    now.shell.cy - above - now.client_bottom};
}

bool holds(const RootRect &outer, const RootRect &inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

bool meet(const RootRect &a, const RootRect &b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The input-only windows of the dialog's frame at a place.
int input_only_windows_at(const XClient &x, XWindowId frame, const RootRect &place)
{
    int windows = 0;
    for (XWindowId child : x.children(frame)) {
        std::optional<RootRect> at = x.place(child);
        if (at && *at == place && x.input_only(child)) ++windows;
    }
    return windows;
}

// Where the frame's input-only windows are, for failure messages.
std::string places_of(const XClient &x, XWindowId frame)
{
    std::string places;
    for (XWindowId child : x.children(frame))
        if (std::optional<RootRect> at = x.place(child); at && x.input_only(child)) places += " " + describe(*at);
    return places;
}

// The height of the list's white area of lines, down its left column to the
// scroll bar.
int lines_area_cy(const Image &list)
{
    int cy = 0;
    while (cy < list.cy() && list.at(0, cy) == Rgb{255, 255, 255})
        ++cy;
    return cy;
}

double white_share(const Image &picture)
{
    if (picture.empty()) return 0;
    int white = 0;
    for (int y = 0; y < picture.cy(); ++y)
        for (int x = 0; x < picture.cx(); ++x)
            if (picture.counts(x, y) && picture.at(x, y) == Rgb{255, 255, 255}) ++white;
    return static_cast<double>(white) / (picture.cx() * picture.cy());
}

// The points of the program's picture, taken at origin, outside the shell
// (both in root coordinates) that differ from the bare desktop's.
int painted_outside(const Image &picture, const Image &bare, const RootRect &origin, const RootRect &shell)
{
    int painted = 0;
    for (int y = 0; y < picture.cy(); ++y)
        for (int x = 0; x < picture.cx(); ++x)
            if (picture.counts(x, y) && !shell.contains(origin.x + x, origin.y + y) &&
                !(picture.at(x, y) == bare.at(x, y)))
                ++painted;
    return painted;
}

// Waits for the shell to hold one size for a while, and gives its place.
std::optional<RootRect> await_settled(const XClient &x, XWindowId shell)
{
    std::optional<RootRect> last, now;
    bool settled = await([&] {
        now = x.place(shell);
        const bool same = now && last && *now == *last;
        last = now;
        if (!same) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return same;
    });
    return settled ? now : std::nullopt;
}

TEST_P(DialogSize, ShrunkToNothingItStopsAtItsLeastSizeAndPaintsOnlyInside)
{
    // Where the dialog opens (the middle of the screen), as the bare desktop
    // shows it once the window manager has drawn what it draws there.
    const RootRect root = x.root();
    const int dialog_cx = DIALOG_CX * cell.cx / 4 + 40, dialog_cy = DIALOG_CY * cell.cy / 8 + 80;
    const RootRect around{(root.cx - dialog_cx) / 2, (root.cy - dialog_cy) / 2, dialog_cx, dialog_cy};
    const Image bare = await_still(around, std::chrono::milliseconds(200));
    ASSERT_FALSE(bare.empty());

    ASSERT_TRUE(start());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    const XWindowId shell = shown(DIALOG_NAME);
    const RootRect open = dialog->shell;
    ASSERT_TRUE(around.contains(open.x, open.y) && around.contains(open.right() - 1, open.bottom() - 1))
        << "the dialog opens at " << describe(open) << ", outside " << describe(around);

    ASSERT_TRUE(input.size_window(shell, 20, 10));
    EXPECT_TRUE(await([&] {
        std::optional<RootRect> now = x.place(shell);
        return now && now->x == open.x && now->y == open.y && now->cx == least_cx(*dialog) && now->cy < open.cy;
    })) << "the dialog is at "
        << describe(x.place(shell).value_or(RootRect{}));
    const std::optional<RootRect> least = await_settled(x, shell);
    ASSERT_TRUE(least);

    int painted = 0;
    EXPECT_TRUE(await([&] {
        painted = painted_outside(picture(around), bare, around, *least);
        return painted == 0;
    })) << painted
        << " pixels outside the dialog show something";
}

// A size asked of the window, from the dialog as it opened or from its
// least size: so many pixels wider and list lines taller (or, below zero,
// narrower and lower). What the dialog takes is never below its least, and
// its list shows as many lines more than it did there.
struct Size {
    const char *name;
    bool from_least;
    int wider, taller;
};

const Size SIZES[] = {
    {"BelowTheLeast", true, -1000, -100}, {"TheLeast", true, 0, 0},
    {"OneLineAboveTheLeast", true, 0, 1}, {"Taller", false, 0, 4},
    {"LargerBothWays", false, 120, 8},    {"Shorter", false, 0, -1},
    {"AsItOpened", false, 0, 0},
};

TEST_P(DialogSize, TheListTakesTheHeightAndEveryControlShowsWhole)
{
    ASSERT_TRUE(start({"C:\\*.TXT"}));
    std::optional<DialogOnScreen> opened = await_dialog();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(await_status(*opened, search_complete(FILES)));
    const XWindowId shell = shown(DIALOG_NAME);
    const RootRect list = list_place(*opened);
    const XWindowId frame = x.parent(x.window_at(list.centre_x(), list.centre_y()));
    std::vector<TextRow> rows;
    ASSERT_TRUE(await([&] {
        rows = text_rows(picture(list));
        return rows.size() > 2;
    }));
    const int opened_rows = static_cast<int>(rows.size());
    // Letters differ in height above the line they stand on, not below it.
    const int pitch = rows[1].bottom - rows[0].bottom;
    ASSERT_GT(pitch, 0);

    // Shrunk to nothing first, the dialog shows what its least size is.
    RootRect least{};
    for (const Size &size : SIZES) {
        SCOPED_TRACE(size.name);
        const RootRect base = size.from_least ? least : opened->shell;
        const int cx = std::max(base.cx + size.wider, 1), cy = std::max(base.cy + size.taller * pitch, 1);
        ASSERT_TRUE(input.size_window(shell, cx, cy));
        std::optional<RootRect> place;
        ASSERT_TRUE(await([&] {
            place = x.place(shell);
            return place && place->cx == std::max(cx, least_cx(*opened)) &&
                   (least.cy == 0 || place->cy == std::max(cy, least.cy));
        })) << "the dialog is at "
            << describe(place.value_or(RootRect{})) << " when asked for " << cx << "x" << cy;
        if (least.cy == 0) {
            place = await_settled(x, shell);
            ASSERT_TRUE(place);
            least = *place;
        }
        DialogOnScreen now = *opened;
        now.shell = *place;
        const int gained = now.shell.cy - opened->shell.cy;

        // Each control's window lies where it should.
        std::string missing;
        EXPECT_TRUE(await([&] {
            missing.clear();
            for (const DialogItem &item : SEARCH_DIALOG) {
                const RootRect wanted = sized_place(now, item, gained);
                if (input_only_windows_at(x, frame, wanted) != 1)
                    missing += std::string(" ") + item.what + " at " + describe(wanted) + ";";
            }
            return missing.empty();
        })) << "no window for"
            << missing << " the dialog's windows are at" << places_of(x, frame);
        // Every control shows whole, and none covers another but a group
        // box the controls that it frames.
        const RootRect client = client_of(now, *opened);
        for (const DialogItem &item : SEARCH_DIALOG) {
            const RootRect at = sized_place(now, item, gained);
            EXPECT_TRUE(holds(client, at))
                << item.what << " at " << describe(at) << " leaves the client area " << describe(client);
            for (const DialogItem &other : SEARCH_DIALOG) {
                const RootRect there = sized_place(now, other, gained);
                const bool framed = (item.group_box && holds(at, there)) || (other.group_box && holds(there, at));
                EXPECT_TRUE(&other == &item || framed || !meet(at, there)) << item.what << " meets " << other.what;
            }
        }
        // The entry fields show where they went.
        for (int id : {100, 101}) {
            const RootRect entry = sized_place(now, dialog_item(id), gained);
            EXPECT_TRUE(await([&] { return white_share(picture(entry)) > 0.5; }))
                << dialog_item(id).what << " is not white at " << describe(entry);
        }
        // The list shows as many lines more as it grew, each whole, and at
        // the least size exactly three.
        const RootRect lines = sized_place(now, dialog_item(LIST_BOX), gained);
        const int wanted_rows = size.from_least ? LEAST_LINES + std::max(size.taller, 0) : opened_rows + size.taller;
        EXPECT_TRUE(await([&] {
            rows = text_rows(picture(lines));
            return static_cast<int>(rows.size()) == wanted_rows;
        })) << "the list shows "
            << rows.size() << " lines, not " << wanted_rows;
        if (!size.from_least) continue;
        for (size_t k = 1; k < rows.size(); ++k)
            EXPECT_EQ(rows[k].bottom, rows[0].bottom + static_cast<int>(k) * pitch) << "line " << k << " is cut";
        EXPECT_EQ(lines_area_cy(picture(lines)), (LEAST_LINES + std::max(size.taller, 0)) * pitch)
            << "the area of lines holds whole lines";
    }
}

INSTANTIATE_TEST_SUITE_P(Managers, DialogSize, testing::Values("", "openbox", "fluxbox"),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return info.param.empty() ? std::string("WithoutAWindowManager") : info.param;
                         });

} // namespace
