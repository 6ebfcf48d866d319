// The entry field: its limit, editing keys, selection, clipboard, scrolling
// and what it tells its owner.
#include <string>

#include "controls.h"
#include "entry.h"
#include "headless.h"

namespace {

// Drives real entry fields with window messages and reads the outcome back from their text, their
// selection and the notices they send. SetUp makes one field and gives it the focus, and `type`
// and `vkey` act on whichever field has the focus, so a test using another field moves the focus
// there first. The base fixture gathers notices in `notices` and unused keys in `keys_passed_on`;
// both keep growing, so tests clear `notices` after their preparations. Where messages do not tell
// enough, as with the cursor's end of a selection, `entry_of` gives the field's own state.
constexpr ULONG ENTRY = WS_VISIBLE | WS_TABSTOP | ES_AUTOSCROLL | ES_MARGIN;
// The headless character cell is 8 pixels wide.
constexpr SHORT CELL = 8;

class EntryTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        field = make(ENTRY, 100, 40 * CELL);
        WinSetFocus(HWND_DESKTOP, field);
        // Taking the focus sends EN_SETFOCUS, which would otherwise be the first notice each test
        // sees.
        notices.clear();
    }

    // Each one on a row of its own, so that clicks find it.
    HWND make(ULONG style, USHORT id, SHORT cx)
    {
        // Rows go downwards from 400 in steps of 30: the first field is at 400, the second at 370.
        // With a height of 16 they do not overlap.
        return control(WC_ENTRYFIELD, style, id, 20, static_cast<SHORT>(400 - 30 * rows++), cx, 16);
    }

    std::string text() { return text_of(field); }
    static std::string text_of(HWND hwnd)
    {
        char buffer[256];
        WinQueryWindowText(hwnd, sizeof buffer, buffer);
        return buffer;
    }
    // Gives the lower offset first whichever way the selection was made, so it does not show which
    // end holds the cursor.
    std::pair<SHORT, SHORT> selection()
    {
        MRESULT sel = WinSendMsg(field, EM_QUERYSEL, MPVOID(), MPVOID());
        return {static_cast<SHORT>(SHORT1FROMMR(sel)), static_cast<SHORT>(SHORT2FROMMR(sel))};
    }
    // The first offset becomes the anchor and the second the cursor, so select(4, 1) makes a
    // backward selection.
    void select(SHORT first, SHORT last)
    {
        WinSendMsg(field, EM_SETSEL, MPFROM2SHORT(static_cast<USHORT>(first), static_cast<USHORT>(last)), MPVOID());
    }
    void vkey(USHORT vk, USHORT flags = 0) { key(KC_VIRTUALKEY | flags, 0, vk); }
    // Counts the code over all controls, without looking at which one sent it.
    int count(USHORT code)
    {
        int n = 0;
        for (const Notice &notice : notices)
            n += notice.code == code;
        return n;
    }

    HWND field = NULLHANDLE;
    int rows = 0;
};

TEST_F(EntryTest, TypingStopsAtTheLimitWithAnOverflowNotice)
{
    struct Case {
        SHORT limit; // 0: the default
        size_t typed;
        size_t kept;
    } cases[] = {{0, 40, 32}, {119, 120, 119}, {119, 119, 119}, {5, 6, 5}};
    for (const Case &c : cases) {
        WinSetWindowText(field, "");
        if (c.limit != 0) WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(c.limit), MPVOID());
        // Emptying the text above sends notices of its own, which must not be counted with those
        // of the typing.
        notices.clear();
        std::string typed;
        for (size_t k = 0; k < c.typed; ++k)
            typed += static_cast<char>('a' + k % 26);
        type(typed);
        EXPECT_EQ(text(), typed.substr(0, c.kept)) << "limit " << c.limit;
        // One notice for each refused character: 40 typed against the default of 32 gives 8.
        // Filling the field exactly, 119 of 119, gives none.
        EXPECT_EQ(count(EN_OVERFLOW), static_cast<int>(c.typed - c.kept));
        EXPECT_EQ(count(EN_CHANGE), static_cast<int>(c.kept));
    }
    // Each refused character sounded the alarm.
    EXPECT_EQ(headless_transcript(), std::vector<std::string>(8 + 1 + 1, "alarm warning"));
}

TEST_F(EntryTest, SetWindowTextIsCutToTheLimitAndShownFromItsStart)
{
    std::string long_text(50, 'x');
    // A first letter unlike the rest shows that the cut takes the end of the text and keeps its
    // start.
    long_text[0] = 'A';
    EXPECT_TRUE(WinSetWindowText(field, long_text.c_str()));
    EXPECT_EQ(text(), long_text.substr(0, ENTRY_DEFAULT_LIMIT));
    EXPECT_EQ(count(EN_CHANGE), 1);
    EXPECT_EQ(reply(field, EM_QUERYFIRSTCHAR), 0);
    EXPECT_EQ(selection(), (std::pair<SHORT, SHORT>{0, 0}));

    // A lower limit cuts what is there.
    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(3), MPVOID());
    EXPECT_EQ(text(), "Axx");
}

TEST_F(EntryTest, EditingKeys)
{
    struct Case {
        const char *name;
        SHORT sel_first, sel_last;                   // before the keys
        std::vector<std::pair<USHORT, USHORT>> keys; // virtual key, KC_SHIFT or 0; 0 key types 'Z'
        const char *text;
        SHORT cursor;
    } cases[] = {
        {"backspace at the end", 5, 5, {{VK_BACKSPACE, 0}}, "abcd", 4},
        {"backspace at the start", 0, 0, {{VK_BACKSPACE, 0}}, "abcde", 0},
        {"delete at the start", 0, 0, {{VK_DELETE, 0}}, "bcde", 0},
        {"delete at the end", 5, 5, {{VK_DELETE, 0}}, "abcde", 5},
        {"home, then type", 3, 3, {{VK_HOME, 0}, {0, 0}}, "Zabcde", 1},
        {"end, then type", 1, 1, {{VK_END, 0}, {0, 0}}, "abcdeZ", 6},
        {"left and right", 2, 2, {{VK_LEFT, 0}, {VK_LEFT, 0}, {VK_LEFT, 0}, {VK_RIGHT, 0}, {0, 0}}, "aZbcde", 2},
        {"shift left twice, then type", 4, 4, {{VK_LEFT, KC_SHIFT}, {VK_LEFT, KC_SHIFT}, {0, 0}}, "abZe", 3},
        {"shift home, then backspace", 3, 3, {{VK_HOME, KC_SHIFT}, {VK_BACKSPACE, 0}}, "de", 0},
        {"shift end, then delete", 2, 2, {{VK_END, KC_SHIFT}, {VK_DELETE, 0}}, "ab", 2},
        {"selection replaced by typing", 1, 4, {{0, 0}}, "aZe", 2},
        {"backward selection replaced", 4, 1, {{0, 0}}, "aZe", 2},
        {"left ends a selection", 1, 4, {{VK_LEFT, 0}, {0, 0}}, "abcZde", 4},
    };
    // Every case starts again from "abcde". For "shift left twice", the anchor stays at 4 while
    // the cursor goes to 2, which selects "cd"; the Z replaces it, giving "abZe" with the cursor
    // at 3. In "left and right" the cursor goes 2, 1, 0, stays at 0, then 1, so the Z lands after
    // the a.
    for (const Case &c : cases) {
        WinSetWindowText(field, "abcde");
        select(c.sel_first, c.sel_last);
        for (auto [vk, flags] : c.keys) {
            if (vk == 0)
                key(KC_CHAR, 'Z', 0);
            else
                vkey(vk, flags);
        }
        EXPECT_EQ(text(), c.text) << c.name;
        // Both ends must equal the cursor: no selection may be left over after the edit.
        EXPECT_EQ(selection(), (std::pair<SHORT, SHORT>{c.cursor, c.cursor})) << c.name;
    }
}

TEST_F(EntryTest, ShiftArrowsExtendTheSelectionFromItsAnchor)
{
    WinSetWindowText(field, "abcde");
    select(2, 2);
    vkey(VK_RIGHT, KC_SHIFT);
    vkey(VK_RIGHT, KC_SHIFT);
    EXPECT_EQ(selection(), (std::pair<SHORT, SHORT>{2, 4}));
    // The anchor stays at 2 while the cursor jumps from 4 to 0, so the selection becomes 0 to 2
    // and does not grow to 0 to 4.
    vkey(VK_HOME, KC_SHIFT);
    EXPECT_EQ(selection(), (std::pair<SHORT, SHORT>{0, 2}));
}

TEST_F(EntryTest, CopyCutPasteAndClear)
{
    WinSetWindowText(field, "C:\\DOC\\*.TXT");
    // Offsets lie between characters: 3 to 6 is "DOC". The whole text has 12 characters, so
    // pasting at 12 leaves the cursor at 15.
    select(3, 6);
    EXPECT_EQ(reply(field, EM_COPY), TRUE);
    select(12, 12);
    EXPECT_EQ(reply(field, EM_PASTE), TRUE);
    EXPECT_EQ(text(), "C:\\DOC\\*.TXTDOC");
    EXPECT_EQ(selection(), (std::pair<SHORT, SHORT>{15, 15}));

    // Paste replaces the selection.
    select(0, 2);
    WinSendMsg(field, EM_PASTE, MPVOID(), MPVOID());
    EXPECT_EQ(text(), "DOC\\DOC\\*.TXTDOC");

    select(0, 4);
    // The clipboard now holds "DOC\", which all the later pastes in this test insert.
    EXPECT_EQ(reply(field, EM_CUT), TRUE);
    EXPECT_EQ(text(), "DOC\\*.TXTDOC");
    select(3, 12);
    // EM_CLEAR deletes without copying: the next paste still brings what was cut, not what was
    // cleared here.
    WinSendMsg(field, EM_CLEAR, MPVOID(), MPVOID());
    EXPECT_EQ(text(), "DOC");
    select(3, 3);
    WinSendMsg(field, EM_PASTE, MPVOID(), MPVOID());
    EXPECT_EQ(text(), "DOCDOC\\");

    // Nothing selected: nothing to copy, and the clipboard stays.
    select(1, 1);
    EXPECT_EQ(reply(field, EM_COPY), FALSE);
    select(0, 0);
    WinSendMsg(field, EM_PASTE, MPVOID(), MPVOID());
    EXPECT_EQ(text(), "DOC\\DOCDOC\\");
}

TEST_F(EntryTest, PasteTakesWhatFitsAndTellsOfTheRest)
{
    // Thirty characters under the default limit of 32 leave room for two, so "xy" goes in and the
    // z is refused with a notice.
    WinSetWindowText(field, std::string(30, 'a').c_str());
    HWND other = make(ENTRY, 101, 80);
    WinSetWindowText(other, "xyz\r\nnext line");
    // The last offset 0xFFFF reaches to the end of the text, whatever its length.
    WinSendMsg(other, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), MPVOID());
    WinSendMsg(other, EM_COPY, MPVOID(), MPVOID());
    notices.clear();
    select(30, 30);
    WinSendMsg(field, EM_PASTE, MPVOID(), MPVOID());
    EXPECT_EQ(text(), std::string(30, 'a') + "xy");
    EXPECT_EQ(count(EN_OVERFLOW), 1);

    // A line end ends what a field takes.
    WinSetWindowText(other, "");
    WinSendMsg(other, EM_PASTE, MPVOID(), MPVOID());
    EXPECT_EQ(text_of(other), "xyz");
}

// Asking resets the flag, so a second query answers FALSE until the text changes again; moving the
// cursor does not set it.
TEST_F(EntryTest, QueryChangedAnswersOnceForEachChange)
{
    EXPECT_EQ(reply(field, EM_QUERYCHANGED), FALSE);
    type("a");
    EXPECT_EQ(reply(field, EM_QUERYCHANGED), TRUE);
    EXPECT_EQ(reply(field, EM_QUERYCHANGED), FALSE);
    vkey(VK_LEFT);
    EXPECT_EQ(reply(field, EM_QUERYCHANGED), FALSE);
}

TEST_F(EntryTest, KeysItDoesNotEditWithGoToTheDialog)
{
    WinSetWindowText(field, "abc");
    notices.clear();
    // Tab, Enter and Esc carry a character code beside the virtual key, and the field must not
    // insert that character.
    key(KC_CHAR | KC_VIRTUALKEY, '\t', VK_TAB);
    key(KC_CHAR | KC_VIRTUALKEY, '\r', VK_NEWLINE);
    key(KC_CHAR | KC_VIRTUALKEY, 0x1b, VK_ESC);
    key(KC_VIRTUALKEY | KC_SHIFT, 0, VK_BACKTAB);
    vkey(VK_UP);
    EXPECT_EQ(keys_passed_on, (std::vector<USHORT>{VK_TAB, VK_NEWLINE, VK_ESC, VK_BACKTAB, VK_UP}));
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(count(EN_CHANGE), 0);
}

// A field ten cells wide.
TEST_F(EntryTest, AutoScrollKeepsTheCursorInView)
{
    HWND narrow = make(ENTRY, 101, 10 * CELL);
    WinSetFocus(HWND_DESKTOP, narrow);
    type("abcdefghijklmno");
    // With the cursor after 15 characters, its own cell has to be in view too: starting at 6 puts
    // it in the tenth and last cell.
    EXPECT_EQ(reply(narrow, EM_QUERYFIRSTCHAR), 6);
    vkey(VK_HOME);
    EXPECT_EQ(reply(narrow, EM_QUERYFIRSTCHAR), 0);
    vkey(VK_END);
    EXPECT_EQ(reply(narrow, EM_QUERYFIRSTCHAR), 6);
    // An explicit scroll is obeyed although it takes the cursor, still at 15, out of view. A start
    // of 16 lies beyond the 15 characters and is refused.
    EXPECT_EQ(reply(narrow, EM_SETFIRSTCHAR, MPFROMSHORT(2)), TRUE);
    EXPECT_EQ(reply(narrow, EM_QUERYFIRSTCHAR), 2);
    EXPECT_EQ(reply(narrow, EM_SETFIRSTCHAR, MPFROMSHORT(16)), FALSE);
}

TEST_F(EntryTest, ClickTakesTheFocusAndPlacesTheCursor)
{
    HWND other = make(ENTRY, 101, 10 * CELL);
    WinSetWindowText(other, "abcdefghijklmno");
    WinSendMsg(other, EM_SETFIRSTCHAR, MPFROMSHORT(4), MPVOID());
    notices.clear();
    // Just right of the boundary after the third character shown.
    click(other, 3 * CELL + 2, 5);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), other);
    // The field losing the focus reports before the one gaining it, and the click itself adds no
    // further notice.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].id, 100);
    EXPECT_EQ(notices[0].code, EN_KILLFOCUS);
    EXPECT_EQ(notices[1].id, 101);
    EXPECT_EQ(notices[1].code, EN_SETFOCUS);
    const EntryField *state = entry_of(other);
    ASSERT_NE(state, nullptr);
    // Counted from the first character shown: 4 scrolled off plus 3 gives 7. The anchor moves
    // along, so a click leaves nothing selected.
    EXPECT_EQ(state->cursor, 7);
    EXPECT_EQ(state->anchor, 7);

    // Past the end of the text: the end.
    WinSendMsg(other, EM_SETFIRSTCHAR, MPFROMSHORT(10), MPVOID());
    click(other, 8 * CELL, 5);
    // Eight cells from character 10 would be 18, which is held to the text's length of 15.
    EXPECT_EQ(state->cursor, 15);
}

TEST_F(EntryTest, ReadOnlyFieldMovesButDoesNotChange)
{
    HWND shown = make(ENTRY | ES_READONLY, 101, 80);
    WinSetWindowText(shown, "fixed");
    WinSetFocus(HWND_DESKTOP, shown);
    type("x");
    vkey(VK_BACKSPACE);
    vkey(VK_HOME);
    EXPECT_EQ(text_of(shown), "fixed");
    EXPECT_EQ(entry_of(shown)->cursor, 0);
    // The field uses up the keys it refuses to act on; passing them on would let the dialog react
    // to typing in a read-only field.
    EXPECT_TRUE(keys_passed_on.empty());
}

} // namespace
