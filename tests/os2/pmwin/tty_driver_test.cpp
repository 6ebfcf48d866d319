// The terminal driver's pure parts: where the core's coordinates fall on
// the grid, and which WM_CHAR each terminal key makes.
#include <gtest/gtest.h>

#include "cells.h"
#include "curses_host.h"
#include "terminal_keys.h"

using namespace tty;

namespace {

constexpr LONG HEIGHT = 40 * UNITS_PER_ROW;

// Template 250's search dialog on a client area whose top-left corner is
// cell (10, 5): each control begins in column x / 4 and row
// (226 - y - cy) / 8 of the client area and covers every cell it touches.
TEST(TtyCells, TemplateControlsLandOnTheirRows)
{
    constexpr LONG LEFT = 10 * UNITS_PER_COLUMN, TOP = HEIGHT - 5 * UNITS_PER_ROW, CY = 226;
    struct Case {
        const char *what;
        LONG x, y, cx, cy;
        CellRect cells;
    } cases[] = {
        {"label above the file-name entry", 10, 212, 120, 8, {12, 5, 43, 7}},
        {"file-name entry", 12, 201, 110, 8, {13, 7, 41, 9}},
        {"Search Options box", 10, 171, 260, 22, {12, 9, 78, 12}},
        {"Search SubDirs", 17, 175, 80, 10, {14, 10, 35, 12}},
        {"list box", 11, 53, 315, 60, {12, 19, 92, 27}},
        {"Search button", 21, 30, 45, 12, {15, 28, 27, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LONG bottom = TOP - CY + c.y;
        CellRect got = cells_of(RECTL{LEFT + c.x, bottom, LEFT + c.x + c.cx, bottom + c.cy}, HEIGHT);
        EXPECT_EQ(got.left, c.cells.left);
        EXPECT_EQ(got.top, c.cells.top);
        EXPECT_EQ(got.right, c.cells.right);
        EXPECT_EQ(got.bottom, c.cells.bottom);
    }
}

// A click on the cell where a control begins must reach that control,
// whatever its offset from the grid: a control one cell large at every
// offset.
TEST(TtyCells, AClickOnADrawnCellHitsTheControl)
{
    for (LONG dx = -8; dx <= 8; ++dx)
        for (LONG dy = -16; dy <= 16; ++dy) {
            RECTL r{40 + dx, 160 + dy, 40 + dx + UNITS_PER_COLUMN, 160 + dy + UNITS_PER_ROW};
            CellRect cells = cells_of(r, HEIGHT);
            POINTL p = point_of(Cell{cells.left, cells.top}, HEIGHT);
            EXPECT_TRUE(p.x >= r.xLeft && p.x < r.xRight && p.y >= r.yBottom && p.y < r.yTop) << dx << "," << dy;
            Cell back = cell_at(p, HEIGHT);
            EXPECT_EQ(back.col, cells.left);
            EXPECT_EQ(back.row, cells.top);
        }
}

// Windows hanging off the screen's left or top edge snap the same way.
TEST(TtyCells, OffTheScreenRoundsDownward)
{
    CellRect cells = cells_of(RECTL{-10, HEIGHT - 8, 6, HEIGHT + 20}, HEIGHT);
    EXPECT_EQ(cells.left, -3);
    EXPECT_EQ(cells.right, 2);
    EXPECT_EQ(cells.top, -3);
    EXPECT_EQ(cells.bottom, 1);
    Cell cell = cell_at(POINTL{-1, HEIGHT}, HEIGHT);
    EXPECT_EQ(cell.col, -1);
    EXPECT_EQ(cell.row, -1);
}

TEST(TtyKeys, TerminalKeysMakeThePlatformsPresses)
{
    constexpr USHORT VK = KC_VIRTUALKEY, VKC = KC_VIRTUALKEY | KC_CHAR;
    struct Case {
        int code;
        USHORT flags, chr, vkey;
    } cases[] = {
        {'a', KC_CHAR, 'a', 0},
        {' ', VKC, ' ', VK_SPACE},
        {'\t', VKC, '\t', VK_TAB},
        {KEY_BTAB, VK | KC_SHIFT, 0, VK_BACKTAB},
        {'\r', VKC, '\r', VK_NEWLINE},
        {'\n', VKC, '\r', VK_NEWLINE},
        {0x1b, VKC, 0x1b, VK_ESC},
        {KEY_BACKSPACE, VKC, '\b', VK_BACKSPACE},
        {0x7f, VKC, '\b', VK_BACKSPACE},
        {KEY_DC, VK, 0, VK_DELETE},
        {KEY_HOME, VK, 0, VK_HOME},
        {KEY_END, VK, 0, VK_END},
        {KEY_UP, VK, 0, VK_UP},
        {KEY_NPAGE, VK, 0, VK_PAGEDOWN},
        {KEY_F(1), VK, 0, VK_F1},
        {KEY_F(12), VK, 0, VK_F12},
        {KEY_SLEFT, VK | KC_SHIFT, 0, VK_LEFT},
        {0xe9, KC_CHAR, 0xe9, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        std::optional<TtyKey> key = key_of(c.code);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->flags, c.flags);
        EXPECT_EQ(key->chr, c.chr);
        EXPECT_EQ(key->vkey, c.vkey);
    }
}

TEST(TtyKeys, KeysWithoutAPressAreDropped)
{
    for (int code : {0, 1, KEY_F(13), KEY_MOUSE, KEY_RESIZE, 0x100 + 0x7f})
        EXPECT_FALSE(key_of(code).has_value()) << code;
}

} // namespace
