// An entry field on a driver that measures its text (a proportional font):
// it scrolls so that the cursor stays in view and a click lands on the
// nearest character boundary, by the measured widths.
#include <gtest/gtest.h>

#include <string>

#include "driver.h"
#include "entry_on_driver.h"
#include "entry.h"
#include "headless.h"

namespace {

// Here a 'W' is three cells, every other character one.

LONG measured(HWND, PCSZ text, ULONG length)
{
    LONG width = 0;
    for (ULONG k = 0; k < length; ++k)
        width += text[k] == 'W' ? 3 * CELL : CELL;
    return width;
}

PmDriver measuring()
{
    PmDriver driver = headless_driver;
    driver.text_cx = measured;
    return driver;
}

const PmDriver measuring_driver = measuring();

class EntryMeasure : public EntryOnDriver {
protected:
    EntryMeasure() : EntryOnDriver(measuring_driver) {}
};

TEST_F(EntryMeasure, WideCharactersScrollTheFieldSooner)
{
    // The field is ten cells wide. Ten narrow characters and the cursor's
    // cell do not fit, so one character goes out of view; three wide ones
    // take nine cells and fit with the cursor's; one more narrow character
    // pushes out the first wide one.
    struct Case {
        const char *text;
        SHORT first;
    } cases[] = {{"abcdefghi", 0}, {"abcdefghij", 1}, {"WWW", 0}, {"WWWa", 1}, {"aWWWa", 2}};
    for (const Case &c : cases) {
        WinSetWindowText(field, "");
        type(c.text);
        const EntryField *state = entry_of(field);
        EXPECT_EQ(state->cursor, static_cast<SHORT>(std::string(c.text).size())) << c.text;
        EXPECT_EQ(state->first, c.first) << c.text;
    }
}

TEST_F(EntryMeasure, AClickLandsOnTheNearestMeasuredBoundary)
{
    type("aWa");
    WinSendMsg(field, EM_SETFIRSTCHAR, MPFROMSHORT(0), MPVOID());
    // Boundaries at 0, 8, 32 and 40: the wide W spans 8..32.
    struct Case {
        SHORT x;
        SHORT cursor;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {19, 1}, {20, 2}, {35, 2}, {36, 3}, {200, 3}};
    for (const Case &c : cases) {
        click(c.x);
        EXPECT_EQ(entry_of(field)->cursor, c.cursor) << "x " << c.x;
    }
}

} // namespace
