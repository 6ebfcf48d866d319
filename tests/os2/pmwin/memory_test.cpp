// The window system when memory runs out: every allocation a call makes
// fails in turn, and the call answers its failure and leaves things as
// they were; no exception leaves the layer.
#include <string>
#include <vector>

#include "failing_new.h"
#include "fixture.h"

namespace {

constexpr USHORT LIST_ID = 110;
// Longer than a string holds inside itself, so each one is an allocation.
const std::string LONG_TEXT(100, 'm');

MPARAM index_mp(SHORT index) { return MPFROMSHORT(static_cast<USHORT>(index)); }

class OutOfMemory : public WindowSystem {
protected:
    void SetUp() override
    {
        WindowSystem::SetUp();
        owner = make_window(HWND_DESKTOP);
        list = WinCreateWindow(owner, WC_LISTBOX, "", WS_VISIBLE, 0, 0, 200, 100, owner, HWND_TOP, LIST_ID, nullptr,
                               nullptr);
        ASSERT_NE(list, NULLHANDLE);
    }

    SHORT send(USHORT msg, MPARAM mp1 = MPVOID(), MPARAM mp2 = MPVOID())
    {
        return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, msg, mp1, mp2)));
    }

    std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        const SHORT count = send(LM_QUERYITEMCOUNT);
        for (SHORT k = 0; k < count; ++k) {
            std::string text(send(LM_QUERYITEMTEXTLENGTH, index_mp(k)) + 1, '\0');
            send(LM_QUERYITEMTEXT, MPFROM2SHORT(k, static_cast<USHORT>(text.size())), MPFROMP(text.data()));
            text.pop_back();
            out.push_back(text);
        }
        return out;
    }

    HWND owner = NULLHANDLE;
    HWND list = NULLHANDLE;
};

struct InsertCase {
    const char *what;
    SHORT where;
    int before; // lines already there
};

void PrintTo(const InsertCase &c, std::ostream *os) { *os << c.what; }

class ListInsert : public OutOfMemory, public testing::WithParamInterface<InsertCase> {};

// The search stops as at a full list when the list cannot take a line, so
// an insert that fails must say LIT_MEMERROR and keep every line as it was;
// the lines are kept in chunks of 64, so the cases also split a full one.
TEST_P(ListInsert, AnswersLitMemerrorAndKeepsItsLines)
{
    const InsertCase &c = GetParam();
    for (int k = 0; k < c.before; ++k)
        ASSERT_GE(send(LM_INSERTITEM, index_mp(LIT_END), MPFROMP((LONG_TEXT + std::to_string(k)).c_str())), 0);
    const std::vector<std::string> before = lines();
    SHORT reply = 0;
    bool escaped = false;
    const size_t runs = each_allocation_failing(
        [&] {
            try {
                reply = send(LM_INSERTITEM, index_mp(c.where), MPFROMP(LONG_TEXT.c_str()));
            } catch (...) {
                escaped = true;
            }
        },
        [&](bool failed) {
            ASSERT_FALSE(escaped) << "an exception left the list box";
            if (reply == LIT_MEMERROR) {
                ASSERT_TRUE(failed);
                ASSERT_EQ(lines(), before);
                return;
            }
            // Taken, though something after it failed: the line is whole,
            // and goes again so that the next run starts from the same list.
            ASSERT_GE(reply, 0);
            std::vector<std::string> taken = lines();
            ASSERT_EQ(taken.size(), before.size() + 1);
            ASSERT_EQ(taken[static_cast<size_t>(reply)], LONG_TEXT);
            taken.erase(taken.begin() + reply);
            ASSERT_EQ(taken, before);
            send(LM_DELETEITEM, index_mp(reply));
        });
    EXPECT_GT(runs, 1u) << "the insert allocated nothing, so nothing was tried";
}

INSTANTIATE_TEST_SUITE_P(ListBox, ListInsert,
                         testing::Values(InsertCase{"IntoAnEmptyList", LIT_END, 0}, InsertCase{"AtTheEnd", LIT_END, 10},
                                         InsertCase{"SortedIntoAFullChunk", LIT_SORTDESCENDING, 64},
                                         InsertCase{"AtAnIndexInsideAFullChunk", 30, 64},
                                         InsertCase{"SortedAscending", LIT_SORTASCENDING, 200}),
                         [](const testing::TestParamInfo<InsertCase> &info) { return std::string(info.param.what); });

// The walk sets its status line for every directory: a text that cannot be
// stored leaves the one before, and the call says FALSE.
TEST_F(OutOfMemory, AStaticTextThatCannotBeStoredKeepsItsTextBefore)
{
    const HWND status = WinCreateWindow(owner, WC_STATIC, (LONG_TEXT + " before").c_str(), WS_VISIBLE | SS_TEXT, 0, 0,
                                        200, 20, owner, HWND_TOP, 60, nullptr, nullptr);
    ASSERT_NE(status, NULLHANDLE);
    const std::string after = LONG_TEXT + " after";
    BOOL set = FALSE;
    bool escaped = false;
    const size_t runs = each_allocation_failing(
        [&] {
            try {
                set = WinSetWindowText(status, after.c_str());
            } catch (...) {
                escaped = true;
            }
        },
        [&](bool failed) {
            ASSERT_FALSE(escaped) << "an exception left the static control";
            char text[256] = {};
            WinQueryWindowText(status, sizeof text, text);
            if (!set) {
                ASSERT_TRUE(failed);
                ASSERT_EQ(std::string(text), LONG_TEXT + " before");
                return;
            }
            ASSERT_EQ(std::string(text), after);
            WinSetWindowText(status, (LONG_TEXT + " before").c_str());
        });
    EXPECT_GT(runs, 1u);
}

} // namespace
