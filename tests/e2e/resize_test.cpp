// The search dialog sized by the user, in the editions that can be sized,
// on the headless driver (a cell of 8 by 16 pixels: a dialog unit is 2
// pixels, a list line 16, borders 4 and a title band 16 high). The list
// takes what the dialog gains or loses in height, as it does in width; the
// controls above it keep their place under the title, those below it stay
// at the bottom; and the dialog is never smaller than every control and
// three list lines need.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

constexpr int LIST_BOX = 110;
// The list is as wide as the dialog less this, whatever its size.
constexpr long LIST_MARGIN = 60;

struct Rect {
    long x = 0, y = 0, cx = 0, cy = 0;
    long right() const { return x + cx; }
    long top() const { return y + cy; }
    bool holds(const Rect &r) const { return r.x >= x && r.y >= y && r.right() <= right() && r.top() <= top(); }
    bool meets(const Rect &r) const { return r.x < right() && x < r.right() && r.y < top() && y < r.top(); }
};

std::ostream &operator<<(std::ostream &out, const Rect &r)
{
    return out << r.x << "," << r.y << " " << r.cx << "x" << r.cy;
}

struct Placed {
    int id = 0;
    std::string kind;
    Rect at;
    int lines = -1; // a list box's whole lines
};

// One `layout` of the script: the frame's size, its client area and its
// controls in template order, in the frame's pixels from its bottom-left.
struct Layout {
    long cx = 0, cy = 0;
    Rect client;
    std::vector<Placed> controls;

    const Placed &list() const
    {
        return *std::find_if(controls.begin(), controls.end(), [](const Placed &p) { return p.id == LIST_BOX; });
    }
};

Rect read_rect(std::istringstream &in)
{
    Rect r;
    char comma = 0, times = 0;
    in >> r.x >> comma >> r.y >> r.cx >> times >> r.cy;
    return r;
}

// "layout "T" CXxCY client X,Y CXxCY", then "  ID KIND X,Y CXxCY[ lines N]"
// a control, then "end".
std::vector<Layout> layouts_of(const Outcome &run)
{
    std::vector<Layout> found;
    bool inside = false;
    for (const std::string &line : run.lines) {
        if (line.rfind("layout ", 0) == 0) {
            std::istringstream in(line.substr(line.rfind('"') + 1));
            Layout layout;
            char times = 0;
            std::string word;
            in >> layout.cx >> times >> layout.cy >> word;
            layout.client = read_rect(in);
            found.push_back(layout);
            inside = true;
        } else if (line == "end") {
            inside = false;
        } else if (inside) {
            std::istringstream in(line);
            Placed placed;
            in >> placed.id >> placed.kind;
            placed.at = read_rect(in);
            std::string word;
            if (in >> word && word == "lines") in >> placed.lines;
            found.back().controls.push_back(placed);
        }
    }
    return found;
}

struct Size {
    const char *name;
    int cx, cy;                    // asked for
    long expected_cx, expected_cy; // taken
    int lines;                     // the list's whole lines
};

// The template's client area is 676 by 452 pixels; its list 120 high, 7
// lines. The least width is the list's right edge in the template (11 + 315
// units, 652 pixels) with the borders; the least height the template's
// less what the list gives up down to 3 lines (120 - 48).
constexpr long LEAST_CX = 652 + 2 * 4;
constexpr long LEAST_CY = 476 - (120 - 3 * 16);

// In the order the script sizes the dialog.
const Size SIZES[] = {
    {"AsItOpens", 684, 476, 684, 476, 7},
    {"Taller", 684, 700, 684, 700, 21},
    {"LargerBothWays", 900, 800, 900, 800, 27},
    {"Shorter", 684, 440, 684, 440, 5},
    {"TheLeast", LEAST_CX, LEAST_CY, LEAST_CX, LEAST_CY, 3},
    {"BelowTheLeast", 100, 100, LEAST_CX, LEAST_CY, 3},
    {"NarrowAndTall", 10, 600, LEAST_CX, 600, 15},
    {"AsItOpenedAgain", 684, 476, 684, 476, 7},
};

class DialogSize : public testing::TestWithParam<const char *> {
protected:
    void SetUp() override { tree.file("home/FOSSIK.PRO", "\n\nMAXIMIZE\nQUIET\n"); }

    TempTree tree;
};

bool above_list(const Placed &p, const Layout &layout) { return p.at.y >= layout.list().at.top(); }

TEST_P(DialogSize, TheListTakesTheHeightAndEveryControlShows)
{
    std::string script;
    for (const Size &size : SIZES)
        script += "resize " + std::to_string(size.cx) + " " + std::to_string(size.cy) + "\nlayout\n";
    const Outcome run = run_program(tree, {}, script, RunOptions{{}, std::chrono::milliseconds(60000), GetParam()});
    const std::vector<Layout> layouts = layouts_of(run);
    ASSERT_EQ(layouts.size(), std::size(SIZES)) << testing::PrintToString(run.lines);
    const Layout &opened = layouts.front();

    for (size_t k = 0; k < layouts.size(); ++k) {
        const Size &size = SIZES[k];
        const Layout &now = layouts[k];
        SCOPED_TRACE(size.name);
        EXPECT_EQ(now.cx, size.expected_cx);
        EXPECT_EQ(now.cy, size.expected_cy);
        ASSERT_EQ(now.controls.size(), opened.controls.size());
        EXPECT_EQ(now.list().lines, size.lines);
        EXPECT_EQ(now.list().at.cx, now.cx - LIST_MARGIN);
        const long gained = now.client.top() - opened.client.top();
        for (size_t c = 0; c < now.controls.size(); ++c) {
            const Placed &p = now.controls[c], &was = opened.controls[c];
            SCOPED_TRACE("control " + std::to_string(p.id) + " " + p.kind);
            EXPECT_TRUE(now.client.holds(p.at)) << p.at << " lies outside the client area " << now.client;
            // Above the list a control moves with the top edge; below it, it
            // stays; the list's bottom stays and its top moves.
            if (p.id == LIST_BOX) {
                EXPECT_EQ(p.at.y, was.at.y);
                EXPECT_EQ(p.at.top(), was.at.top() + gained);
            } else {
                EXPECT_EQ(p.at.y, above_list(was, opened) ? was.at.y + gained : was.at.y) << p.at;
                EXPECT_EQ(p.at.cy, was.at.cy);
            }
            // A group box frames the controls within it; nothing else meets.
            for (size_t o = c + 1; o < now.controls.size(); ++o) {
                const Placed &q = now.controls[o];
                const bool framed =
                    (p.kind == "groupbox" && p.at.holds(q.at)) || (q.kind == "groupbox" && q.at.holds(p.at));
                EXPECT_TRUE(framed || !p.at.meets(q.at)) << p.at << " meets " << q.id << " at " << q.at;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, DialogSize, testing::Values(FOSSIK430, FOSSIK421),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param == std::string(FOSSIK430) ? "Edition430" : "Edition421");
                         });

} // namespace
