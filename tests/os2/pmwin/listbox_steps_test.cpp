// How far a list box scrolls sideways when its driver counts a line's
// steps, as the terminal counts cells in a UTF-8 locale: Right stops where
// the widest line's last cell shows, not where its last byte would.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "driver.h"
#include "headless.h"
#include "listbox.h"
#include "text_cells.h"

namespace {

// Lines and steps 8 units, no scroll bars: a box 80 wide shows 10 steps.
constexpr LONG STEP = 8;
constexpr SHORT CX = 10 * STEP;

PmDriver with_steps(bool counted)
{
    PmDriver driver = headless_driver;
    driver.list_metrics = [](HWND) { return ListMetrics{STEP, STEP, 0, 0}; };
    if (counted)
        driver.line_steps = [](PCSZ text, ULONG length) {
            return static_cast<LONG>(tty::cells_of(std::string_view(text, length), tty::Encoding::Utf8));
        };
    return driver;
}

const PmDriver counting_driver = with_steps(true);
const PmDriver byte_driver = with_steps(false);

class ListSteps : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
    static void TearDownTestSuite() { setlocale(LC_CTYPE, "C"); }
    void TearDown() override
    {
        if (hab != NULLHANDLE) {
            EXPECT_TRUE(WinTerminate(hab));
        }
    }
    HAB hab = NULLHANDLE;
};

TEST_F(ListSteps, TheFarthestScrollShowsTheWidestLinesEnd)
{
    // Nine double-width characters: 27 bytes, 18 cells.
    const std::string wide = "日本語日本語日本語";
    struct Case {
        const char *what;
        const PmDriver *driver;
        LONG farthest;
    } cases[] = {{"steps counted by the driver", &counting_driver, 18 - 10}, {"a step a byte", &byte_driver, 27 - 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        hab = pm_initialize(*c.driver);
        ASSERT_NE(hab, NULLHANDLE);
        ASSERT_NE(WinCreateMsgQueue(hab, 0), NULLHANDLE);
        HWND owner = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", WS_VISIBLE, 0, 0, 640, 480, NULLHANDLE, HWND_TOP, 1,
                                     nullptr, nullptr);
        HWND list = WinCreateWindow(owner, WC_LISTBOX, "", WS_VISIBLE | LS_HORZSCROLL, 0, 0, CX, 4 * STEP, owner,
                                    HWND_TOP, 110, nullptr, nullptr);
        ASSERT_NE(list, NULLHANDLE);
        for (const std::string &text : {std::string("abc"), wide})
            WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text.c_str()));
        WinSetFocus(HWND_DESKTOP, list);
        for (int k = 0; k < 40; ++k)
            WinSendMsg(list, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 1, 0), MPFROM2SHORT(0, VK_RIGHT));
        EXPECT_EQ(listbox_of(list)->scroll, c.farthest);
        EXPECT_TRUE(WinTerminate(hab));
        hab = NULLHANDLE;
    }
}

} // namespace
