/*
 * Builds what a search test runs in and reads back what the search left there. Files get fixed
 * sizes and times, drives come from an environment variable that is read again on request, and a
 * bare window carries the status line and list box. Everything that touches windows relies on the
 * hab and hmq set up by the test environment at the end. Recorded commands and the headless
 * transcript are shared by the whole program, so they are emptied between uses.
 */
#include "engine_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include "drives.h"
#include "headless.h"
#include "ids.h"
#include "state.h"

void dated_file(const TempTree &tree, const std::string &relative, const std::string &contents, int year, int month,
                int day, int hour, int minute, int second)
{
    tree.file(relative, contents);
    tree.touch(relative, year, month, day, hour, minute, second);
}

void sized_file(const TempTree &tree, const std::string &relative, long long size)
{
    tree.file(relative);
    if (truncate(tree.host(relative).c_str(), size) != 0) throw std::runtime_error("truncate failed");
    // Set last, because truncate has just moved the time of last write.
    tree.touch(relative, 2001, 2, 3, 4, 5, 6);
}

void map_drives(const std::string &map, const std::string &cwd)
{
    setenv("OS2_DRIVES", map.c_str(), 1);
    if (chdir(cwd.c_str()) != 0) throw std::runtime_error("chdir failed");
    os2_drives_reload();
}

namespace {

MRESULT search_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_COMMAND) SearchWindow::commands().push_back(SHORT1FROMMP(mp1));
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

constexpr const char *SEARCH_CLASS = "FossikTestSearch";

} // namespace

std::vector<USHORT> &SearchWindow::commands()
{
    // One list for the whole program, since the window procedure is a plain function with no
    // SearchWindow to write into.
    static std::vector<USHORT> seen;
    return seen;
}

SearchWindow::SearchWindow(ULONG listStyle)
{
    WinRegisterClass(hab, SEARCH_CLASS, search_window_proc, 0, 0);
    hwnd_ = WinCreateWindow(HWND_DESKTOP, SEARCH_CLASS, "FOSSIK", WS_VISIBLE, 0, 0, 640, 400, NULLHANDLE, HWND_TOP, 250,
                            nullptr, nullptr);
    WinCreateWindow(hwnd_, WC_STATIC, "", WS_VISIBLE | SS_TEXT, 0, 380, 640, 16, hwnd_, HWND_TOP, IDD_STATUS, nullptr,
                    nullptr);
    WinCreateWindow(hwnd_, WC_LISTBOX, "", WS_VISIBLE | listStyle, 0, 0, 640, 360, hwnd_, HWND_TOP, IDD_LIST, nullptr,
                    nullptr);
    commands().clear();
}

SearchWindow::~SearchWindow()
{
    WinDestroyWindow(hwnd_);
    drain_queue();
}

HWND SearchWindow::status() const { return WinWindowFromID(hwnd_, IDD_STATUS); }

std::vector<std::string> SearchWindow::lines() const
{
    std::vector<std::string> out;
    SHORT n = SHORT1FROMMR(WinSendDlgItemMsg(hwnd_, IDD_LIST, LM_QUERYITEMCOUNT, MPVOID(), MPVOID()));
    for (SHORT k = 0; k < n; ++k) {
        static char text[CCHLINE];
        WinSendDlgItemMsg(hwnd_, IDD_LIST, LM_QUERYITEMTEXT, MPFROM2SHORT(k, sizeof text), MPFROMP(text));
        out.emplace_back(text);
    }
    return out;
}

std::string SearchWindow::status_text() const
{
    char text[CCHLINE];
    WinQueryWindowText(status(), sizeof text, text);
    return text;
}

std::vector<std::string> take_messages()
{
    std::vector<std::string> texts;
    for (const std::string &line : headless_transcript()) {
        const std::string head = "msgbox \"";
        if (line.rfind(head, 0) != 0) continue;
        size_t text = line.find("\" \"", head.size());
        if (text == std::string::npos || line.back() != '"') continue;
        // For msgbox "T" "Hi" the separator is at 9 and the size is 15, so the text starts at 12
        // and is 15 - 9 - 4 = 2 characters long.
        texts.push_back(line.substr(text + 3, line.size() - text - 4));
    }
    headless_clear_transcript();
    return texts;
}

std::string path_of(const std::string &line)
{
    // The size column starts at 20 and the path at 30. A size of 1234 ends at 24 and the blanks
    // after it are skipped; a ten-digit size leaves no blank before 30, so a later one belongs to
    // the path and 30 is used.
    size_t at = line.find(' ', 20);
    if (at == std::string::npos || at > 30) at = 30;
    return line.substr(line.find_first_not_of(' ', at));
}

void drain_queue()
{
    QMSG qmsg;
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
    }
}

namespace {

// One anchor block and queue for the whole test program, as the program has.
class WindowSystem : public testing::Environment {
public:
    void SetUp() override
    {
        setenv("PMDRIVER", "headless", 1);
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        ASSERT_NE(hmq, NULLHANDLE);
    }
    void TearDown() override
    {
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }
};

// Registered during static initialisation, before the tests run; GoogleTest owns the object and
// deletes it.
[[maybe_unused]] testing::Environment *const window_system = testing::AddGlobalTestEnvironment(new WindowSystem);

} // namespace
