// An entry field on a driver that shows UTF-8 as characters and types a
// character of several bytes a byte at a time, as the terminal driver does
// in a UTF-8 locale: the text stays bytes, but the cursor, Backspace,
// Delete, scrolling and clicks go by whole characters (a combining mark
// with its character), and a character that does not fit the limit is
// refused whole.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "driver.h"
#include "entry_on_driver.h"
#include "entry.h"
#include "headless.h"
#include "text_cells.h"

namespace {

LONG cells_cx(HWND, PCSZ text, ULONG length)
{
    return tty::cells_of(std::string_view(text, length), tty::Encoding::Utf8) * CELL;
}

ULONG glyph_length(PCSZ text, ULONG length, ULONG at)
{
    const tty::Glyph glyph = tty::glyph_at(std::string_view(text, length), at, tty::Encoding::Utf8);
    return static_cast<ULONG>(glyph.end - glyph.begin);
}

ULONG sequence_length(UCHAR first) { return static_cast<ULONG>(tty::sequence_length(first)); }

PmDriver showing_utf8()
{
    PmDriver driver = headless_driver;
    driver.text_cx = cells_cx;
    driver.char_length = glyph_length;
    driver.typed_length = sequence_length;
    return driver;
}

const PmDriver utf8_driver = showing_utf8();

class EntryCharacters : public EntryOnDriver {
protected:
    EntryCharacters() : EntryOnDriver(utf8_driver) {}
    static void SetUpTestSuite() { ASSERT_NE(setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
    static void TearDownTestSuite() { setlocale(LC_CTYPE, "C"); }

    void vkey(USHORT vk) { WinSendMsg(field, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 1, 0), MPFROM2SHORT(0, vk)); }
    std::string text() const
    {
        char buffer[256] = "";
        WinQueryWindowText(field, sizeof buffer, buffer);
        return buffer;
    }
    SHORT cursor() const { return entry_of(field)->cursor; }
};

// The cursor after each press of a key from one end of the text.
TEST_F(EntryCharacters, CursorKeysStepOverWholeCharacters)
{
    struct Case {
        const char *text;
        USHORT vk;
        std::vector<SHORT> cursors;
    } cases[] = {
        {"Größe", VK_LEFT, {6, 4, 2, 1, 0, 0}},
        {"日e\xcc\x81x", VK_LEFT, {6, 3, 0}},
        {"\xff\xe6\x97z", VK_LEFT, {3, 2, 1, 0}},
        {"日e\xcc\x81x", VK_RIGHT, {3, 6, 7, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        WinSetWindowText(field, "");
        type(c.text);
        if (c.vk == VK_RIGHT) vkey(VK_HOME);
        for (SHORT expected : c.cursors) {
            vkey(c.vk);
            EXPECT_EQ(cursor(), expected);
        }
        EXPECT_EQ(text(), c.text);
    }
}

TEST_F(EntryCharacters, BackspaceAndDeleteTakeWholeCharacters)
{
    struct Case {
        const char *what;
        const char *text;
        std::vector<USHORT> keys;
        const char *left;
    } cases[] = {
        {"Backspace after ö", "aö", {VK_BACKSPACE}, "a"},
        {"Backspace after a combined é", "xe\xcc\x81", {VK_BACKSPACE}, "x"},
        {"Delete before 日", "日本", {VK_HOME, VK_DELETE}, "本"},
        {"Delete before a combined é", "e\xcc\x81z", {VK_HOME, VK_DELETE}, "z"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WinSetWindowText(field, "");
        type(c.text);
        for (USHORT vk : c.keys)
            vkey(vk);
        EXPECT_EQ(text(), c.left);
    }
}

// A limit of 3 bytes: a character whose bytes do not all fit is left out
// whole, and what is typed after it still goes in.
TEST_F(EntryCharacters, ACharacterThatDoesNotFitIsRefusedWhole)
{
    struct Case {
        const char *typed;
        const char *held;
    } cases[] = {
        {"aö", "aö"}, {"abö", "ab"}, {"aböc", "abc"}, {"ab日c", "abc"}, {"a日", "a"}, {"日ö", "日"},
    };
    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(3), MPVOID());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        WinSetWindowText(field, "");
        type(c.typed);
        EXPECT_EQ(text(), c.held);
    }
}

// The field is ten cells wide. Typing scrolls it by whole characters so
// that the cursor's cell stays in view: five double-width characters and
// the cursor do not fit, so the first one goes out of view.
TEST_F(EntryCharacters, TypingScrollsByWholeCharacters)
{
    struct Case {
        const char *text;
        SHORT first;
    } cases[] = {{"日本語日", 0}, {"日本語日a", 0}, {"日本語日本", 3}, {"aö日本語日本", 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        WinSetWindowText(field, "");
        type(c.text);
        EXPECT_EQ(entry_of(field)->first, c.first);
    }
}

// A click lands on the character boundary nearest to it, by cells:
// "日本" has boundaries at 0, 2 and 4 cells.
TEST_F(EntryCharacters, AClickLandsOnTheNearestCharacterBoundary)
{
    type("日本");
    struct Case {
        SHORT x;
        SHORT cursor;
    } cases[] = {{0, 0}, {7, 0}, {8, 3}, {23, 3}, {24, 6}, {200, 6}};
    for (const Case &c : cases) {
        WinSendMsg(field, WM_BUTTON1DOWN, MPFROM2SHORT(c.x, 4), MPFROM2SHORT(0, 0));
        EXPECT_EQ(cursor(), c.cursor) << "x " << c.x;
    }
}

} // namespace
