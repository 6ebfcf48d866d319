// The list box, as tables of message and expected answer.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "fixture.h"
#include "listbox.h"

namespace {

// Sends list box messages to a real window and checks the replies, lines, selection marks and
// notifications against tables, and in the last test against a plain vector model driven by random
// steps. The fixture builds an owner and one list box under it; a send runs the list box, which
// may call the owner's procedure before it returns, and that procedure logs what it saw. The log
// and the in-progress flag are shared at file scope, so a test clears the log just before the
// action whose notices it counts. Rows of a table often build on the state left by the rows
// before.
constexpr USHORT LIST_ID = 110;

// What the owner saw when the list box notified it.
struct Notice {
    // Kept undecoded: the control's id is in the low half and the notification code in the high
    // half, so one comparison with MPFROM2SHORT checks both.
    ULONG mp1;
    HWND from;
    bool inside_send;     // the changing message had not returned yet
    SHORT first_selected; // as the list box answered at that moment
};
// At file scope because the window procedure is a plain function with no fixture to reach. Entries
// stay from step to step until a test clears them.
std::vector<Notice> notices;
// True only while ListBoxTest::send waits for its reply; a notice logged with false would have
// come outside such a send.
bool sending;

// Logs WM_CONTROL and leaves other messages to the default procedure.
MRESULT owner_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CONTROL) {
        HWND from = HWNDFROMMP(mp2);
        // Asks the list box back while it is still handling the message that changed it, so the
        // answer shows whether the selection was updated before the owner was told. It calls
        // WinSendMsg directly: ListBoxTest::send would clear the sending flag before the notice
        // records it.
        auto first = static_cast<SHORT>(
            SHORT1FROMMR(WinSendMsg(from, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), MPVOID())));
        notices.push_back(Notice{LONGFROMMP(mp1), from, sending, first});
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Carries a negative index or LIT_ code as its 16-bit pattern, so -4 travels as 0xFFFC and is not
// sign-extended into the high half.
MPARAM index_mp(SHORT index) { return MPFROMSHORT(static_cast<USHORT>(index)); }

class ListBoxTest : public WindowSystem {
protected:
    // The base set-up has to run first, since the class registration uses its hab. The log is
    // cleared last, so a test starts with no notices from the set-up.
    void SetUp() override
    {
        WindowSystem::SetUp();
        ASSERT_TRUE(WinRegisterClass(hab, "ListOwner", owner_proc, 0, 0));
        owner = WinCreateWindow(HWND_DESKTOP, "ListOwner", "", WS_VISIBLE, 0, 0, 300, 200, NULLHANDLE, HWND_TOP, 1,
                                nullptr, nullptr);
        list = create(0);
        notices.clear();
    }

    // Replaces the list box, because the style is given at creation. The old window is destroyed
    // first, so a ListBox pointer taken from it must be fetched again with listbox_of.
    HWND create(ULONG style)
    {
        if (list != NULLHANDLE) WinDestroyWindow(list);
        list = WinCreateWindow(owner, WC_LISTBOX, "", WS_VISIBLE | style, 0, 0, 200, 100, owner, HWND_TOP, LIST_ID,
                               nullptr, nullptr);
        return list;
    }

    // Cuts the reply to its low 16 bits as a signed number, so counts up to 32767 and negative
    // codes such as LIT_ERROR both compare directly. The flag is set around the call alone, which
    // is what lets a notice tell that it came during the send.
    SHORT send(USHORT msg, MPARAM mp1 = MPVOID(), MPARAM mp2 = MPVOID())
    {
        sending = true;
        auto reply = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, msg, mp1, mp2)));
        sending = false;
        return reply;
    }

    // The place is an index or a LIT_ code; the reply is the index the line got, or an error code.
    SHORT insert(SHORT where, const std::string &text)
    {
        return send(LM_INSERTITEM, index_mp(where), MPFROMP(text.c_str()));
    }

    void fill(const std::vector<std::string> &texts)
    {
        for (const std::string &text : texts)
            insert(LIT_END, text);
    }

    // Reads the lines back through messages, as a program would, so the text queries are exercised
    // along with the contents.
    std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        SHORT count = send(LM_QUERYITEMCOUNT);
        for (SHORT k = 0; k < count; ++k) {
            // One byte more than the length leaves room for the terminating null: a line of 3
            // characters gets a buffer of 4, the query fills all 4, and pop_back drops the null.
            std::string text(send(LM_QUERYITEMTEXTLENGTH, index_mp(k)) + 1, '\0');
            send(LM_QUERYITEMTEXT, MPFROM2SHORT(k, static_cast<USHORT>(text.size())), MPFROMP(text.data()));
            text.pop_back();
            out.push_back(text);
        }
        return out;
    }

    std::vector<SHORT> selection()
    {
        std::vector<SHORT> out;
        for (SHORT k = send(LM_QUERYSELECTION, index_mp(LIT_FIRST)); k != LIT_NONE;
             k = send(LM_QUERYSELECTION, index_mp(k)))
            out.push_back(k);
        return out;
    }

    // True when the list box has asked for a repaint since the last drain.
    bool wants_paint()
    {
        QMSG qmsg;
        // PM_NOREMOVE leaves the request in the queue, so asking does not change the answer; a
        // drain is needed before the next change can be judged.
        return WinPeekMsg(hab, &qmsg, list, WM_PAINT, WM_PAINT, PM_NOREMOVE) && qmsg.hwnd == list;
    }

    HWND owner = NULLHANDLE;
    HWND list = NULLHANDLE;
};

TEST_F(ListBoxTest, SortedInsertsGoAfterEqualLinesByByteOrder)
{
    const std::string prefix(5000, 'p');
    struct Insert {
        std::string text;
        // The reply expected at the moment of this insert; later inserts may push the line further
        // down.
        SHORT index;
    };
    struct Case {
        const char *what;
        SHORT where;
        std::vector<Insert> inserts;
        std::vector<std::string> lines;
    };
    // Descending, for example: "b" goes to 0, "d" before it at 0, "a" after both at 2, and "c"
    // between "d" and "b" at 1. Bytes compare as unsigned, so "\xE9" comes after "ab"; as a signed
    // char it would come first. The long lines differ only after 5000 bytes: a comparison that
    // stopped earlier would find them equal and reply 0, 1, 2 instead of 0, 0, 0. Hit lines begin
    // with a fixed-width year, month and day, so descending byte order puts the newest on top.
    const Case cases[] = {
        {"ascending", LIT_SORTASCENDING, {{"b", 0}, {"d", 1}, {"a", 0}, {"c", 2}}, {"a", "b", "c", "d"}},
        {"descending", LIT_SORTDESCENDING, {{"b", 0}, {"d", 0}, {"a", 2}, {"c", 1}}, {"d", "c", "b", "a"}},
        {"ascending after equal lines",
         LIT_SORTASCENDING,
         {{"a", 0}, {"b", 1}, {"b", 2}, {"c", 3}, {"b", 3}},
         {"a", "b", "b", "b", "c"}},
        {"descending after equal lines",
         LIT_SORTDESCENDING,
         {{"c", 0}, {"b", 1}, {"b", 2}, {"a", 3}, {"b", 3}},
         {"c", "b", "b", "b", "a"}},
        {"bytes, not letters",
         LIT_SORTASCENDING,
         {{"a", 0}, {"B", 0}, {"\xE9", 2}, {"ab", 2}, {"", 0}},
         {"", "B", "a", "ab", "\xE9"}},
        {"whole lines, however long",
         LIT_SORTASCENDING,
         {{prefix + "b", 0}, {prefix + "a", 0}, {prefix, 0}},
         {prefix, prefix + "a", prefix + "b"}},
        {"hit lines newest first",
         LIT_SORTDESCENDING,
         {{"89/12/31  23:59:58  10        C:\\A", 0}, {"90/01/23  14:05:38  1234      C:\\B", 0}},
         {"90/01/23  14:05:38  1234      C:\\B", "89/12/31  23:59:58  10        C:\\A"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one list box, so each has to start from an empty one.
        send(LM_DELETEALL);
        for (const Insert &i : c.inserts)
            EXPECT_EQ(insert(c.where, i.text), i.index) << i.text.substr(0, 20);
        EXPECT_EQ(lines(), c.lines);
    }
}

TEST_F(ListBoxTest, EndAndIndexInserts)
{
    fill({"a", "b", "c"});
    struct Case {
        SHORT where;
        SHORT reply;
        std::vector<std::string> lines;
    };
    // The rows build on each other. By the third row there are 5 lines, so index 5 is the end
    // itself; 99 lies past the end and is pulled back to 6, the count at that point. -4 is neither
    // an index nor a code for a place, so it is refused and the lines stay as they were.
    const Case cases[] = {
        {1, 1, {"a", "x", "b", "c"}},
        {0, 0, {"x", "a", "x", "b", "c"}},
        {5, 5, {"x", "a", "x", "b", "c", "x"}},
        {99, 6, {"x", "a", "x", "b", "c", "x", "x"}},
        {LIT_END, 7, {"x", "a", "x", "b", "c", "x", "x", "x"}},
        {-4, LIT_ERROR, {"x", "a", "x", "b", "c", "x", "x", "x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(insert(c.where, "x"), c.reply);
        EXPECT_EQ(lines(), c.lines);
    }
}

TEST_F(ListBoxTest, QueryItemTextCopiesAtMostOneLessThanTheBuffer)
{
    fill({"0123456789"});
    struct Case {
        SHORT index;
        USHORT size;
        SHORT reply;
        const char *text; // nullptr: the buffer is not touched
    };
    // The size counts the null: 10 bytes hold 9 characters, 1 byte holds just the null. Size 0 and
    // a line that does not exist also reply 0, so only the untouched buffer tells them from size
    // 1.
    const Case cases[] = {
        {0, 11, 10, "0123456789"}, {0, 10, 9, "012345678"},     {0, 2, 1, "0"}, {0, 1, 0, ""}, {0, 0, 0, nullptr},
        {1, 120, 0, nullptr},      {LIT_NONE, 120, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << "/" << c.size);
        char buffer[130];
        memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(send(LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(c.index), c.size), MPFROMP(buffer)), c.reply);
        if (c.text == nullptr) {
            EXPECT_EQ(buffer[0], '#');
        } else {
            EXPECT_STREQ(buffer, c.text);
            // The first byte past the size given must keep its filler; a null written one place
            // too far would show here.
            EXPECT_EQ(buffer[c.size], '#');
        }
    }
    EXPECT_EQ(send(LM_QUERYITEMTEXTLENGTH, index_mp(0)), 10);
    // A missing line is an error when its length is asked for, but 0 when its text is.
    EXPECT_EQ(send(LM_QUERYITEMTEXTLENGTH, index_mp(1)), LIT_ERROR);
}

// Longer than every buffer the program reads lines into.
TEST_F(ListBoxTest, ALineLongerThanEveryBufferIsHeldWhole)
{
    std::string line;
    // Running through the alphabet, rather than repeating one letter, makes a shifted or swapped
    // piece of the line visible.
    for (int k = 0; line.size() < 5000; ++k)
        line += static_cast<char>('a' + k % 26);
    fill({"short", line});
    EXPECT_EQ(send(LM_QUERYITEMTEXTLENGTH, index_mp(1)), 5000);
    // The 8 bytes beyond the 120 announced to the list box are a guard; item_text[120] is the
    // first of them.
    char item_text[120 + 8];
    memset(item_text, '#', sizeof item_text);
    EXPECT_EQ(send(LM_QUERYITEMTEXT, MPFROM2SHORT(1, 120), MPFROMP(item_text)), 119);
    EXPECT_EQ(std::string(item_text), line.substr(0, 119));
    EXPECT_EQ(item_text[120], '#');
    EXPECT_EQ(lines()[1], line);

    // The new text is longer than the one it replaces, so the line has to grow. The temporary
    // string lives until the send has returned.
    EXPECT_TRUE(send(LM_SETITEMTEXT, index_mp(0), MPFROMP((line + "!").c_str())));
    EXPECT_EQ(lines()[0], line + "!");
    EXPECT_FALSE(send(LM_SETITEMTEXT, index_mp(2), MPFROMP("x")));
}

TEST_F(ListBoxTest, HoldsAtMost32767Lines)
{
    // Stops one short of the limit, at 32766 lines, so that the next insert is the last one that
    // fits.
    for (int k = 0; k < LIT_MAXITEMS - 1; ++k)
        insert(LIT_END, "line");
    // All lines are equal and a sorted insert goes after its equals, so the reply is the last
    // index, 32766.
    EXPECT_EQ(insert(LIT_SORTDESCENDING, "line"), LIT_MAXITEMS - 1) << "the 32,767th line still fits";
    // A full list refuses an insert whichever way the place is given. SHORT{0} is spelled out
    // because the elements of a braced list in a range loop must share one type.
    for (SHORT where : {LIT_END, LIT_SORTASCENDING, LIT_SORTDESCENDING, SHORT{0}})
        EXPECT_EQ(insert(where, "one too many"), LIT_MEMERROR) << where;
    EXPECT_EQ(send(LM_QUERYITEMCOUNT), LIT_MAXITEMS);
    // The reply to a delete is the number of lines left, 32766, which is also the index the next
    // line gets at the end.
    EXPECT_EQ(send(LM_DELETEITEM, index_mp(0)), LIT_MAXITEMS - 1);
    EXPECT_EQ(insert(LIT_END, "fits again"), LIT_MAXITEMS - 1);
}

TEST_F(ListBoxTest, SelectionByStyleNotifiesOnlyWhenItChanges)
{
    struct Step {
        SHORT index;
        BOOL select;
        BOOL reply;
        std::vector<SHORT> selection;
        // Notices from this step alone; the log is cleared before each one.
        size_t notices;
    };
    struct Case {
        const char *what;
        ULONG style;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"single selection keeps one line",
         0,
         {{1, TRUE, TRUE, {1}, 1},
          {3, TRUE, TRUE, {3}, 1},
          {3, TRUE, TRUE, {3}, 0},
          {1, FALSE, TRUE, {3}, 0},
          {9, TRUE, FALSE, {3}, 0},
          {-2, TRUE, FALSE, {3}, 0},
          {LIT_NONE, TRUE, FALSE, {3}, 0},
          {3, FALSE, TRUE, {}, 1},
          {LIT_NONE, FALSE, TRUE, {}, 0}}},
        {"multiple selection keeps any number",
         LS_MULTIPLESEL,
         {{1, TRUE, TRUE, {1}, 1},
          {3, TRUE, TRUE, {1, 3}, 1},
          {2, TRUE, TRUE, {1, 2, 3}, 1},
          {2, TRUE, TRUE, {1, 2, 3}, 0},
          {1, FALSE, TRUE, {2, 3}, 1},
          {7, FALSE, FALSE, {2, 3}, 0},
          {LIT_NONE, FALSE, TRUE, {}, 1},
          {LIT_NONE, FALSE, TRUE, {}, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        create(c.style);
        fill({"a", "b", "c", "d", "e"});
        for (const Step &s : c.steps) {
            SCOPED_TRACE(testing::Message() << s.index << (s.select ? " select" : " deselect"));
            notices.clear();
            EXPECT_EQ(send(LM_SELECTITEM, index_mp(s.index), MPFROMSHORT(s.select)), s.reply);
            EXPECT_EQ(selection(), s.selection);
            EXPECT_EQ(notices.size(), s.notices);
        }
    }
}

TEST_F(ListBoxTest, QuerySelectionLooksAfterTheIndexGiven)
{
    create(LS_MULTIPLESEL);
    fill({"a", "b", "c", "d", "e"});
    send(LM_SELECTITEM, index_mp(1), MPFROMSHORT(TRUE));
    send(LM_SELECTITEM, index_mp(3), MPFROMSHORT(TRUE));
    const std::pair<SHORT, SHORT> cases[] = {{LIT_FIRST, 1}, {0, 1},        {1, 3},         {2, 3},
                                             {3, LIT_NONE},  {4, LIT_NONE}, {99, LIT_NONE}, {-5, LIT_NONE}};
    for (auto [after, next] : cases)
        EXPECT_EQ(send(LM_QUERYSELECTION, index_mp(after)), next) << after;
}

TEST_F(ListBoxTest, TheOwnerHearsOfTheChangeBeforeTheSendReturns)
{
    fill({"a", "b", "c"});
    send(LM_SELECTITEM, index_mp(2), MPFROMSHORT(TRUE));
    // The end of a search deselects with the index in the low half only.
    send(LM_SELECTITEM, MPFROMLONG(0x00010002), MPFROMSHORT(FALSE));
    ASSERT_EQ(notices.size(), 2u);
    for (const Notice &n : notices) {
        EXPECT_EQ(n.mp1, LONGFROMMP(MPFROM2SHORT(LIST_ID, LN_SELECT)));
        EXPECT_EQ(n.from, list);
        EXPECT_TRUE(n.inside_send);
    }
    EXPECT_EQ(notices[0].first_selected, 2);
    EXPECT_EQ(notices[1].first_selected, LIT_NONE);
}

TEST_F(ListBoxTest, SetFocusFromTheProgramIsOnlyANotification)
{
    fill({"a", "b"});
    send(LM_SELECTITEM, index_mp(1), MPFROMSHORT(TRUE));
    notices.clear();
    EXPECT_EQ(send(WM_SETFOCUS, MPFROMLONG(0x0001006E), MPVOID()), 0);
    EXPECT_EQ(selection(), (std::vector<SHORT>{1}));
    EXPECT_TRUE(notices.empty());
}

TEST_F(ListBoxTest, DeleteTakesTheSelectionMarkWithTheLine)
{
    create(LS_MULTIPLESEL);
    fill({"a", "b", "c", "d", "e"});
    send(LM_SELECTITEM, index_mp(1), MPFROMSHORT(TRUE));
    send(LM_SELECTITEM, index_mp(3), MPFROMSHORT(TRUE));
    notices.clear();
    struct Case {
        SHORT index;
        SHORT reply;
        std::vector<std::string> lines;
        std::vector<SHORT> selection;
        size_t notices;
    };
    const Case cases[] = {
        {0, 4, {"b", "c", "d", "e"}, {0, 2}, 0},
        {2, 3, {"b", "c", "e"}, {0}, 1},
        {7, LIT_ERROR, {"b", "c", "e"}, {0}, 0},
        {-1, LIT_ERROR, {"b", "c", "e"}, {0}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        notices.clear();
        EXPECT_EQ(send(LM_DELETEITEM, index_mp(c.index)), c.reply);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(selection(), c.selection);
        EXPECT_EQ(notices.size(), c.notices);
    }

    notices.clear();
    EXPECT_EQ(send(LM_DELETEALL), TRUE);
    EXPECT_EQ(send(LM_QUERYITEMCOUNT), 0);
    // "b" was still marked, and clearing the list reports that once. The log is not cleared before
    // the second LM_DELETEALL, so a count still at 1 shows that emptying an empty list stays
    // silent.
    EXPECT_EQ(notices.size(), 1u) << "the selection went with the lines";
    EXPECT_EQ(send(LM_DELETEALL), TRUE);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(ListBoxTest, TopIndexAndCursorStayOnTheirLines)
{
    // The tests read the cursor from the list box's own state; the pointer stays usable here
    // because the window is not recreated.
    const ListBox *box = listbox_of(list);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(send(LM_QUERYTOPINDEX), LIT_NONE);
    EXPECT_EQ(box->cursor, LIT_NONE);
    fill({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    // The first line inserted takes the cursor, and later inserts at the end leave it there.
    EXPECT_EQ(box->cursor, 0);
    EXPECT_TRUE(send(LM_SETTOPINDEX, index_mp(4)));
    EXPECT_FALSE(send(LM_SETTOPINDEX, index_mp(10)));
    EXPECT_FALSE(send(LM_SETTOPINDEX, index_mp(-1)));
    // Selecting also moves the cursor, so the table starts with the top at 4 and the cursor at 6,
    // in a list of 10 lines.
    send(LM_SELECTITEM, index_mp(6), MPFROMSHORT(TRUE));

    struct Case {
        const char *what;
        USHORT msg;
        SHORT index;
        SHORT top;
        SHORT cursor;
    };
    // Both follow their lines: an insert at 0 makes them 5 and 7, and one at 6, between them,
    // moves only the cursor, to 8. When the line under one of them is deleted its index stays and
    // the next line moves up into it: deleting 7 leaves the cursor at 7, while deleting 4 leaves
    // the top at 4 and shifts the cursor to 6.
    const Case cases[] = {
        {"insert above both", LM_INSERTITEM, 0, 5, 7},      {"insert below both", LM_INSERTITEM, LIT_END, 5, 7},
        {"insert between", LM_INSERTITEM, 6, 5, 8},         {"delete above both", LM_DELETEITEM, 0, 4, 7},
        {"delete the cursor line", LM_DELETEITEM, 7, 4, 7}, {"delete the top line", LM_DELETEITEM, 4, 4, 6},
        {"delete below both", LM_DELETEITEM, 8, 4, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.msg == LM_INSERTITEM)
            insert(c.index, "new");
        else
            send(LM_DELETEITEM, index_mp(c.index));
        EXPECT_EQ(send(LM_QUERYTOPINDEX), c.top);
        EXPECT_EQ(box->cursor, c.cursor);
    }
    // Deleting from the end pulls both back onto lines that are there.
    while (send(LM_QUERYITEMCOUNT) > 3)
        send(LM_DELETEITEM, index_mp(send(LM_QUERYITEMCOUNT) - 1));
    // Three lines are left, so the top, from 4, and the cursor, from 6, both end on the last
    // index, 2.
    EXPECT_EQ(send(LM_QUERYTOPINDEX), 2);
    EXPECT_EQ(box->cursor, 2);
    send(LM_DELETEALL);
    EXPECT_EQ(send(LM_QUERYTOPINDEX), LIT_NONE);
    EXPECT_EQ(box->cursor, LIT_NONE);
}

TEST_F(ListBoxTest, EveryChangeItShowsAsksForARepaint)
{
    fill({"a", "b", "c"});
    struct Case {
        const char *what;
        USHORT msg;
        MPARAM mp1, mp2;
        bool repaint;
    };
    const Case cases[] = {
        {"insert", LM_INSERTITEM, index_mp(LIT_END), MPFROMP("d"), true},
        {"set text", LM_SETITEMTEXT, index_mp(0), MPFROMP("z"), true},
        {"select", LM_SELECTITEM, index_mp(1), MPFROMSHORT(TRUE), true},
        {"select again", LM_SELECTITEM, index_mp(1), MPFROMSHORT(TRUE), false},
        {"scroll", LM_SETTOPINDEX, index_mp(2), MPVOID(), true},
        {"query", LM_QUERYITEMCOUNT, MPVOID(), MPVOID(), false},
        {"delete", LM_DELETEITEM, index_mp(0), MPVOID(), true},
        {"delete all", LM_DELETEALL, MPVOID(), MPVOID(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Handles the repaint requests left by the previous row or by the fill; otherwise a row
        // expecting none would see an old one.
        drain();
        send(c.msg, c.mp1, c.mp2);
        EXPECT_EQ(wants_paint(), c.repaint);
    }
}

// The list as a plain vector: texts in order, a mark for each selected line,
// the cursor and the top as indexes.
class ListModel {
public:
    struct Line {
        // One byte is enough for the 18 texts of the random test, and comparing lines goes through
        // the shared text table.
        uint8_t text; // into texts
        bool selected;
    };

    explicit ListModel(std::vector<std::string> texts) : texts(std::move(texts)) {}

    // Where LM_INSERTITEM puts a line. A sorted insert is a binary search
    // over the indexes, so on a list that is out of order (after LIT_END or
    // index inserts) it lands where that search lands.
    size_t position(SHORT where, uint8_t text) const
    {
        if (where == LIT_END) return lines.size();
        // An index past the end means the end: 99 in a list of 6 lines gives 6.
        if (where >= 0) return std::min<size_t>(static_cast<size_t>(where), lines.size());
        size_t low = 0, high = lines.size();
        while (low < high) {
            // On a list that is out of order the result depends on which lines are looked at, so
            // this midpoint, rounded down, is part of what the list box is expected to match.
            size_t middle = low + (high - low) / 2;
            const std::string &t = texts[text], &line = texts[lines[middle].text];
            // Only a strictly smaller text (larger, when descending) goes left, so equal lines end
            // up before the new one. Putting "b" into "a", "b", "c": middle 1 is equal, low
            // becomes 2; middle 2 is "c", high becomes 2; the answer is 2.
            if (where == LIT_SORTASCENDING ? t < line : line < t)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }

    // A cursor put on a line by a selection stays on that line, one that
    // was not stays on the first line; the top stays on its index unless a
    // line goes in above it.
    void insert(size_t at, uint8_t text)
    {
        lines.insert(lines.begin() + static_cast<long>(at), Line{text, false});
        if (cursor == LIT_NONE)
            cursor = 0;
        else if (cursor_put && cursor >= static_cast<SHORT>(at))
            ++cursor;
        // Strictly above only: with the top at 4, an insert at 3 makes it 5, while an insert at 4
        // leaves it, and the new line becomes the top one.
        if (static_cast<SHORT>(at) < top) ++top;
    }

    // A deleted cursor or top line gives its place to the line after it,
    // or to the new last line.
    bool erase(size_t at)
    {
        // Read before the line goes; the caller uses it to tell whether the owner is due a notice.
        bool was_selected = lines[at].selected;
        lines.erase(lines.begin() + static_cast<long>(at));
        const auto count = static_cast<SHORT>(lines.size());
        const auto index = static_cast<SHORT>(at);
        if (count == 0) {
            cursor = LIT_NONE;
            cursor_put = false;
        } else if (cursor > index || cursor >= count)
            --cursor;
        // The check for count > 0 keeps the top at 0 when the last line goes; without it 0 >= 0
        // would take it to -1.
        if (top > index || (count > 0 && top >= count)) --top;
        return was_selected;
    }

    std::vector<std::string> texts;
    std::vector<Line> lines;
    SHORT cursor = LIT_NONE;
    // Set by the first selection and cleared when the list empties; until then inserts above the
    // cursor do not push it down.
    bool cursor_put = false;
    SHORT top = 0;
};

// Every line where the model has it after a long random run of inserts at
// every position, deletes, selections and scrolls, up to the limit and back
// to empty: a store that misplaced a line, a mark or an index across its
// inner seams would show here.
TEST_F(ListBoxTest, RandomInsertsAndDeletesUpToTheLimitKeepEveryLineWhereAPlainListWould)
{
    // Few texts, so that equal lines meet often; some too long to be held
    // inside a string of their own.
    std::vector<std::string> texts;
    for (const char *key : {"a", "b", "B", "ab", "ba", "bb", "\xE9", "b\xE9", ""}) {
        texts.push_back(key);
        texts.push_back(std::string(key) + std::string(40, '~'));
    }
    // A marker for the table, swapped for a random index before anything is sent. Being positive,
    // it cannot be mistaken for one of the negative LIT_ codes.
    constexpr SHORT INDEX = 0x100; // an index from 0 to one past the end
    struct Case {
        const char *what;
        std::vector<SHORT> wheres;
        SHORT most; // the run turns back at this many lines
    };
    const Case cases[] = {
        {"hit lines newest first", {LIT_SORTDESCENDING}, LIT_MAXITEMS},
        {"ascending", {LIT_SORTASCENDING}, 3000},
        {"every position", {LIT_END, LIT_SORTASCENDING, LIT_SORTDESCENDING, INDEX, 0}, LIT_MAXITEMS},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        create(LS_MULTIPLESEL);
        const ListBox *box = listbox_of(list);
        ASSERT_NE(box, nullptr);
        ListModel model(texts);
        // The fixed seed makes a failure come back at the same step. The generator's sequence is
        // set by the standard, and the plain remainder in pick avoids the library's distributions,
        // whose results may differ.
        std::mt19937 random(12345);
        auto pick = [&](size_t below) { return static_cast<size_t>(random() % below); };
        bool growing = true;

        // Compares the list box's own lines with the model, sizes first so that no index runs past
        // either. ASSERT leaves only this lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // end the test as well.
        auto agrees = [&]() {
            ASSERT_EQ(box->lines.size(), model.lines.size());
            for (size_t k = 0; k < model.lines.size(); ++k) {
                ASSERT_EQ(box->lines[k].text, texts[model.lines[k].text]) << "line " << k;
                ASSERT_EQ(box->lines[k].selected, model.lines[k].selected) << "line " << k;
            }
        };

        // Grows until c.most is reached, then shrinks until the model is empty.
        for (long step = 0; growing || !model.lines.empty(); ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", " << model.lines.size() << " lines");
            const size_t count = model.lines.size();
            // While growing, 70 of 100 steps insert and 15 delete, a gain of about 55 lines; on
            // the way back 20 insert and 65 delete, a loss of about 45. In both phases 10 steps
            // change a mark and 5 scroll.
            const size_t roll = pick(100);
            notices.clear();
            // An empty list has to take an insert: the other branches call pick(count), which
            // would divide by zero.
            if (count == 0 || roll < (growing ? 70u : 20u)) {
                SHORT where = c.wheres[pick(c.wheres.size())];
                // Drawing from count + 2 values includes count + 1, one place beyond the end, so
                // the pull back to the end is tried too.
                if (where == INDEX) where = static_cast<SHORT>(pick(count + 2));
                const auto text = static_cast<uint8_t>(pick(texts.size()));
                if (count == static_cast<size_t>(LIT_MAXITEMS)) {
                    ASSERT_EQ(insert(where, texts[text]), LIT_MEMERROR) << where;
                } else {
                    // Worked out before the model changes, since the place depends on the lines
                    // present before the insert.
                    const size_t at = model.position(where, text);
                    ASSERT_EQ(insert(where, texts[text]), static_cast<SHORT>(at)) << where << " " << texts[text];
                    model.insert(at, text);
                }
                ASSERT_TRUE(notices.empty());
            } else if (roll < 85) {
                const size_t at = pick(count);
                ASSERT_EQ(send(LM_DELETEITEM, index_mp(static_cast<SHORT>(at))), static_cast<SHORT>(count - 1));
                // The call to erase is what removes the line from the model, so it must stay in
                // this check, or be moved out, but run exactly once for each delete.
                ASSERT_EQ(notices.size(), model.erase(at) ? 1u : 0u) << "a selected line went, and only then";
            } else if (roll < 95) {
                // Mostly selections, so that many lines carry a mark.
                const size_t at = pick(count);
                const bool select = pick(4) != 0;
                ASSERT_TRUE(send(LM_SELECTITEM, index_mp(static_cast<SHORT>(at)), MPFROMSHORT(select)));
                // Compares with the old mark, so it has to come before the model is updated below.
                ASSERT_EQ(notices.size(), model.lines[at].selected != select ? 1u : 0u);
                model.lines[at].selected = select;
                // Selecting moves the cursor even when the line was already marked; deselecting
                // leaves it where it was.
                if (select) {
                    model.cursor = static_cast<SHORT>(at);
                    model.cursor_put = true;
                }
            } else {
                const auto at = static_cast<SHORT>(pick(count));
                ASSERT_TRUE(send(LM_SETTOPINDEX, index_mp(at)));
                model.top = at;
            }
            // The model keeps its top at 0 when empty, whereas the list box answers LIT_NONE.
            ASSERT_EQ(send(LM_QUERYTOPINDEX), model.lines.empty() ? LIT_NONE : model.top);
            ASSERT_EQ(box->cursor, model.cursor);
            if (growing && model.lines.size() == static_cast<size_t>(c.most)) {
                growing = false;
                ASSERT_NO_FATAL_FAILURE(agrees());
                if (c.most == LIT_MAXITEMS) {
                    // Full: every insert is refused and changes nothing.
                    const std::vector<std::string> full = lines();
                    const std::vector<SHORT> marks = selection();
                    // Tries the end, both sorted orders, the first line and a place inside; the
                    // contents and marks taken before must come back unchanged.
                    for (SHORT where : {LIT_END, LIT_SORTASCENDING, LIT_SORTDESCENDING, SHORT{0}, SHORT{100}})
                        ASSERT_EQ(insert(where, texts[0]), LIT_MEMERROR) << where;
                    ASSERT_EQ(send(LM_QUERYITEMCOUNT), LIT_MAXITEMS);
                    ASSERT_EQ(lines(), full);
                    ASSERT_EQ(selection(), marks);
                    ASSERT_TRUE(notices.empty());
                }
            }
            // A full comparison visits each line, so it is made only at intervals; the replies,
            // top and cursor are checked at each step.
            if (step % 4096 == 0) {
                ASSERT_NO_FATAL_FAILURE(agrees());
            }
        }
        ASSERT_NO_FATAL_FAILURE(agrees());
        EXPECT_EQ(send(LM_QUERYITEMCOUNT), 0);
    }
}

} // namespace
