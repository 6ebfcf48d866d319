// An entry field ten headless cells wide, alone on a driver of the test's
// own, with the focus, and the keys a user types into it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "driver.h"
#include "entry.h"
#include "pmwin.h"

// The headless cell is 8 wide.
constexpr LONG CELL = 8;
constexpr SHORT FIELD_CX = 10 * CELL;

class EntryOnDriver : public testing::Test {
protected:
    explicit EntryOnDriver(const PmDriver &driver) : driver_(driver) {}

    void SetUp() override
    {
        hab = pm_initialize(driver_);
        ASSERT_NE(hab, NULLHANDLE);
        ASSERT_NE(WinCreateMsgQueue(hab, 0), NULLHANDLE);
        HWND frame = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", WS_VISIBLE, 0, 0, 400, 100, NULLHANDLE, HWND_TOP, 1,
                                     nullptr, nullptr);
        field = WinCreateWindow(frame, WC_ENTRYFIELD, "", WS_VISIBLE | ES_AUTOSCROLL, 0, 0, FIELD_CX, 16, frame,
                                HWND_TOP, 100, nullptr, nullptr);
        ASSERT_NE(field, NULLHANDLE);
        WinSetFocus(HWND_DESKTOP, field);
    }
    void TearDown() override { EXPECT_TRUE(WinTerminate(hab)); }

    // Byte by byte, as a terminal sends a character of several bytes.
    void type(const std::string &text)
    {
        for (char c : text)
            WinSendMsg(field, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT(static_cast<UCHAR>(c), 0));
    }
    void click(SHORT x) { WinSendMsg(field, WM_BUTTON1DOWN, MPFROM2SHORT(x, 4), MPFROM2SHORT(0, 0)); }

    HAB hab = NULLHANDLE;
    HWND field = NULLHANDLE;

private:
    const PmDriver &driver_;
};
