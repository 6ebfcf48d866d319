// seek over small trees mapped to drives: the forms of the location, the
// messages, the final status texts, Cancel and a full list.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine.h"
#include "engine_fixture.h"
#include "ids.h"
#include "state.h"

namespace {

// A final status text is one of these two heads, the count of files, and TAIL with its trailing
// blanks, all compared exactly.
const std::string COMPLETE = "Search Complete... ";
const std::string ABORTED = "Search aborted... ";
const std::string TAIL = " file(s) found.            ";

// Gives each test a fresh tree and window. Drive C holds six files a full walk should list, plus
// one under .git that it should not; drive D holds one. Expected counts below follow from these
// files, so adding one here changes many of them.
class Seek : public testing::Test {
protected:
    void SetUp() override
    {
        dated_file(tree, "c/readme.txt", "hello world", 1990, 1, 23, 14, 5, 38);
        dated_file(tree, "c/a.bat", "", 1995, 6, 7, 8, 9, 10);
        dated_file(tree, "c/docs/x.txt", "say HeLLo there", 2001, 1, 1, 0, 0, 0);
        dated_file(tree, "c/docs/y.TXT", "nothing", 2002, 1, 1, 0, 0, 0);
        dated_file(tree, "c/docs/.hidden.txt", "hello", 2003, 1, 1, 0, 0, 0);
        dated_file(tree, "c/docs/sub/z.txt", "hello", 2004, 1, 1, 0, 0, 0);
        dated_file(tree, "c/.git/cfg.txt", "hello", 2005, 1, 1, 0, 0, 0);
        dated_file(tree, "d/b.bat", "", 1996, 1, 1, 0, 0, 0);
        // Starting in the host directory of C makes C the current drive, which is what locations
        // without a drive part search.
        map_drives("C=" + tree.host("c") + ";D=" + tree.host("d"), tree.host("c"));
        // Throws away message boxes left in the shared transcript, so a test compares only its
        // own.
        take_messages();
    }
    // Tests set subdirflag, displayflag and caseflag without putting them back, so the globals are
    // reset here.
    void TearDown() override { reset_state(); }

    // Runs a search as the dialog does: the text prepared, the list kept.
    SHORT run(const char *location, const char *text = "")
    {
        strcpy(searchfor, text);
        prepare_search_text();
        // Lines are added to whatever the list box already holds. A test that searches twice and
        // compares the lines has to empty the list in between.
        SHORT found = seek(location, window.hwnd(), IDD_LIST);
        searchfor[0] = '\0';
        return found;
    }

    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        // Found-text lines start with a dash and have no columns for path_of to skip, so they are
        // reduced to a bare "-" that still shows their place in the order.
        for (const std::string &line : window.lines())
            out.push_back(line[0] == '-' ? "-" : path_of(line));
        return out;
    }

    // Declared before the window, so the window is destroyed first and the tree outlives it.
    TempTree tree;
    SearchWindow window;
};

using Paths = std::vector<std::string>;

TEST_F(Seek, ListsADirectoryAndItsSubdirectoriesNewestFirst)
{
    // The .txt files under docs are dated 2001 to 2004, one a year, so newest first is sub\z.txt,
    // .hidden.txt, y.TXT, x.txt. The mixed case of y.TXT also checks that matching ignores case
    // while the listed name keeps its own.
    EXPECT_EQ(run("c:\\docs\\*.txt"), 4);
    EXPECT_EQ(paths(), (Paths{"C:\\docs\\sub\\z.txt", "C:\\docs\\.hidden.txt", "C:\\docs\\y.TXT", "C:\\docs\\x.txt"}));
    EXPECT_EQ(window.status_text(), COMPLETE + "4" + TAIL);
    EXPECT_TRUE(take_messages().empty());
}

TEST_F(Seek, StaysInTheStartDirectoryWithoutSubdirectories)
{
    subdirflag = 0;
    EXPECT_EQ(run("C:\\DOCS\\*.TXT"), 3);
    EXPECT_EQ(paths(), (Paths{"C:\\docs\\.hidden.txt", "C:\\docs\\y.TXT", "C:\\docs\\x.txt"}));
}

TEST_F(Seek, NeverEntersDirectoriesWhoseNamesBeginWithADot)
{
    // Drive C has six .txt files, and cfg.txt under .git is the one left out. The count of 5
    // includes .hidden.txt: the dot rule holds for directories, not for files.
    EXPECT_EQ(run("c:*.txt"), 5);
    for (const std::string &path : paths())
        EXPECT_EQ(path.find(".git"), std::string::npos) << path;
}

struct FormCase {
    const char *location;
    SHORT count;
    std::vector<std::string> messages;
};

void PrintTo(const FormCase &c, std::ostream *os)
{
    for (const char *p = c.location; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20)
            *os << "^" << static_cast<char>(*p + '@');
        else
            *os << *p;
}

class SeekForms : public Seek, public testing::WithParamInterface<FormCase> {};

TEST_P(SeekForms, SearchTheDrivesTheLocationNames)
{
    const FormCase &c = GetParam();
    displayflag = 1; // in the order found
    EXPECT_EQ(run(c.location), c.count);
    EXPECT_EQ(take_messages(), c.messages);
    EXPECT_EQ(window.status_text(), COMPLETE + std::to_string(c.count) + TAIL);
}

// Each count is the sum over the drives named. For "qdc:*.bat" the unmapped q gives a message and
// the search goes on to one file on D and one on C, making 2. "dd:" lists the same file twice, as
// a repeated drive is searched again. When the only drive named is unusable, as in "q:x", the
// message is a different one. "*:\docs\*.txt" finds its 4 files on C and reports that D has no
// such directory.
INSTANTIATE_TEST_SUITE_P(Locations, SeekForms,
                         testing::Values(FormCase{"readme", 1, {}}, FormCase{"*", 6, {}}, FormCase{"c:*.bat", 1, {}},
                                         FormCase{"qdc:*.bat", 2, {"Error accessing drive q: "}},
                                         FormCase{"dd:*.bat", 2, {}},
                                         FormCase{"*:\\docs\\*.txt", 4, {"D:\\DOCS ..err accessing d:dir"}},
                                         FormCase{"q:x", 0, {"Invalid drive specified."}}, FormCase{":x", 0, {}},
                                         FormCase{"c:\\nodir\\*.*", 0, {"C:\\NODIR ..err accessing d:dir"}},
                                         // A directory part relative to nothing is taken from the root.
                                         FormCase{"c:docs\\x*", 1, {}},
                                         // Blanks are never drives: not before the drive part, not in a list.
                                         FormCase{" c:*.bat", 1, {}}, FormCase{"  readme", 1, {}},
                                         FormCase{"\t*:\\docs\\*.txt", 4, {"D:\\DOCS ..err accessing d:dir"}},
                                         FormCase{" qdc:*.bat", 2, {"Error accessing drive q: "}},
                                         FormCase{"d c:*.bat", 2, {}}, FormCase{" :x", 0, {}},
                                         // The drive that failed is named visibly.
                                         FormCase{"\x01"
                                                  "c:*.bat",
                                                  1,
                                                  {"Error accessing drive ?: "}},
                                         FormCase{"1c:*.bat", 1, {"Error accessing drive 1: "}}));

TEST_F(Seek, SearchesADriveListInTheOrderTyped)
{
    displayflag = 1;
    run("Qdc:*.bat");
    EXPECT_EQ(paths(), (Paths{"D:\\b.bat", "C:\\a.bat"}));
}

TEST_F(Seek, AppendsNoExtensionWhenTheDirectoryHasADot)
{
    // A bare "readme" elsewhere also finds readme.txt, because ".*" is added to it. Here the dot
    // in v1.0 prevents that, so just the file without an extension matches.
    tree.file("c/v1.0/readme");
    tree.file("c/v1.0/readme.txt");
    EXPECT_EQ(run("c:\\v1.0\\readme"), 1);
    EXPECT_EQ(paths(), (Paths{"C:\\v1.0\\readme"}));
}

TEST_F(Seek, RestoresTheCurrentDriveAndLeavesTheStartDirectory)
{
    // Drives are numbered from 1 for A, so 4 is D and the 3 passed to DosQCurDir below is C. The
    // search should return to D but leave C standing in docs, which DosQCurDir gives without a
    // leading backslash.
    ASSERT_EQ(DosSelectDisk(4), NO_ERROR);
    run("c:\\docs\\*.*");
    USHORT disk;
    ULONG drives;
    DosQCurDisk(&disk, &drives);
    EXPECT_EQ(disk, 4);
    char dir[CCHMAXPATH];
    USHORT cb = sizeof dir;
    DosQCurDir(3, reinterpret_cast<PBYTE>(dir), &cb);
    EXPECT_STREQ(dir, "docs");
}

TEST_F(Seek, FindsTextWithAndWithoutCase)
{
    // 1990 shows as 90, above the 2000s.
    EXPECT_EQ(run("c:*.txt", "hello"), 4);
    EXPECT_EQ(paths(), (Paths{"C:\\readme.txt", "C:\\docs\\sub\\z.txt", "C:\\docs\\.hidden.txt", "C:\\docs\\x.txt"}));
    // The first search's four lines are removed, since run would add the second search's lines to
    // them. With caseflag at 0 the "HeLLo" in x.txt no longer matches, which takes the count from
    // 4 to 3.
    WinSendDlgItemMsg(window.hwnd(), IDD_LIST, LM_DELETEALL, MPVOID(), MPVOID());
    caseflag = 0;
    EXPECT_EQ(run("c:*.txt", "hello"), 3);
    EXPECT_EQ(paths(), (Paths{"C:\\readme.txt", "C:\\docs\\sub\\z.txt", "C:\\docs\\.hidden.txt"}));
}

TEST_F(Seek, PutsEachFilesFoundTextBeforeItsHitLine)
{
    displayflag = 1;
    EXPECT_EQ(run("c:\\docs\\*.txt", "hello"), 3);
    EXPECT_EQ(paths(), (Paths{"-", "C:\\docs\\.hidden.txt", "-", "C:\\docs\\x.txt", "-", "C:\\docs\\sub\\z.txt"}));
    EXPECT_EQ(window.lines()[2].substr(0, 24), "-------> say HeLLo there");
}

// Every text the status line is given, in order.
std::vector<std::string> *status_texts;
// The procedure that subclassing replaced; recording_status hands every message on to it, so the
// status line still works.
PFNWP recorded_proc;

MRESULT recording_status(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    // A text change arrives as WM_SETWINDOWPARAMS, which can also set other things, so WPM_TEXT is
    // checked before the text is read. It is copied at once, by its given length.
    if (msg == WM_SETWINDOWPARAMS) {
        const auto *params = static_cast<const WNDPARAMS *>(PVOIDFROMMP(mp1));
        if (params->fsStatus & WPM_TEXT) status_texts->emplace_back(params->pszText, params->cchText);
    }
    return recorded_proc(hwnd, msg, mp1, mp2);
}

// When shortened is false, head is the whole expected text and the comparison is exact. When it is
// true, head and tail are the two ends that must survive around the cut.
struct FirstStatusCase {
    std::string location;
    std::string head, tail; // of the first status text
    bool shortened;
};

void PrintTo(const FirstStatusCase &c, std::ostream *os) { *os << c.location.substr(0, 20); }

class SeekFirstStatus : public Seek, public testing::WithParamInterface<FirstStatusCase> {};

// These are 4 + 23 = 27 characters. LONG_NAME is 104, or 105 with its leading backslash, and its
// run of a's followed by z's shows which end of the name survived.
const std::string SEARCHING_TAIL = " ..." + std::string(23, ' ');
const std::string LONG_NAME = std::string(60, 'a') + std::string(40, 'z') + ".txt";

// The pattern is shown without its drive part; one that would make the text
// longer than 119 characters is shortened in its middle, and the text keeps
// its own words and blanks.
TEST_P(SeekFirstStatus, ShowsThePatternWithinAWorkText)
{
    const FirstStatusCase &c = GetParam();
    std::vector<std::string> texts;
    status_texts = &texts;
    recorded_proc = WinSubclassWindow(window.status(), recording_status);
    run(c.location.c_str());
    // Taken off again before the test ends, because status_texts points at a local vector that
    // dies with this function.
    WinSubclassWindow(window.status(), recorded_proc);
    ASSERT_FALSE(texts.empty());
    const std::string &first = texts.front();
    EXPECT_LE(first.size(), 119u) << first;
    EXPECT_EQ(first.substr(0, c.head.size()), c.head) << first;
    ASSERT_GE(first.size(), c.tail.size());
    EXPECT_EQ(first.substr(first.size() - c.tail.size()), c.tail) << first;
    if (c.shortened) {
        EXPECT_EQ(first.size(), 119u);
        // Only the part between head and tail is searched, since the tail has a "..." of its own
        // that would satisfy the check without any shortening.
        EXPECT_NE(first.substr(c.head.size(), first.size() - c.head.size() - c.tail.size()).find("..."),
                  std::string::npos)
            << first;
    } else {
        EXPECT_EQ(first, c.head);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, SeekFirstStatus,
    testing::Values(
        FirstStatusCase{"c:\\docs\\*.txt", "Searching for \\DOCS\\*.TXT" + SEARCHING_TAIL, SEARCHING_TAIL, false},
        FirstStatusCase{" dc:readme", "Searching for README.*" + SEARCHING_TAIL, SEARCHING_TAIL, false},
        // 14 + 105 + 27 characters.
        FirstStatusCase{"c:\\" + LONG_NAME, "Searching for \\AAAAAAAAAAAAAAAAAAAA", "ZZZZZZZZZZ.TXT" + SEARCHING_TAIL,
                        true},
        // The longest location, and the ".*" it gets.
        FirstStatusCase{std::string(119, 'q'), "Searching for QQQQQQQQQQ", "QQQQQQQQQ.*" + SEARCHING_TAIL, true}));

TEST_F(Seek, CancelQueuedBeforeTheSearchStopsItAndOtherCommandsAreDropped)
{
    // Both commands are queued before seek starts. The search has to take them itself: Cancel ends
    // it before the first file, and the other is discarded, so the window's procedure sees
    // neither.
    WinPostMsg(window.hwnd(), WM_COMMAND, MPFROMSHORT(IDD_SEARCH), MPVOID());
    WinPostMsg(window.hwnd(), WM_COMMAND, MPFROMSHORT(IDD_CANCEL), MPVOID());
    EXPECT_EQ(run("c:*.*"), 0);
    EXPECT_EQ(window.status_text(), ABORTED + "0" + TAIL);
    EXPECT_TRUE(window.lines().empty());
    EXPECT_TRUE(SearchWindow::commands().empty());
}

// The status line repaints as the walk goes; a handler of those repaints
// stands in for the user.
int paints;
PFNWP status_proc;
// A plain function pointer, so handlers are lambdas without captures. Whatever they need has to be
// in static members such as target.
void (*on_paint)(int paint);

MRESULT watching_status(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    // The handler runs before the status line's own painting, and the first paint is number 1.
    if (msg == WM_PAINT) on_paint(++paints);
    return status_proc(hwnd, msg, mp1, mp2);
}

class SeekWatched : public Seek {
protected:
    // Call this once the status line is to be observed; paints before that are not counted. The
    // subclassing is not undone, as the window goes away with the fixture.
    void watch(void (*handler)(int))
    {
        paints = 0;
        on_paint = handler;
        status_proc = WinSubclassWindow(window.status(), watching_status);
    }
    static inline HWND target;
};

TEST_F(SeekWatched, CancelDuringTheWalkKeepsTheLinesSoFar)
{
    target = window.hwnd();
    watch([](int paint) {
        // Waiting for the third repaint lets the walk list something first. The location matches
        // six files, so a count from 1 to 5 shows that the search stopped partway and kept its
        // lines.
        if (paint == 3) WinPostMsg(target, WM_COMMAND, MPFROMSHORT(IDD_CANCEL), MPVOID());
    });
    SHORT found = run("c:*.*");
    EXPECT_GT(found, 0);
    EXPECT_LT(found, 6);
    EXPECT_EQ(window.lines().size(), static_cast<size_t>(found));
    EXPECT_EQ(window.status_text(), ABORTED + std::to_string(found) + TAIL);
}

TEST_F(SeekWatched, AnActionThatMovesTheCurrentDirectoryDoesNotMoveTheWalk)
{
    run("c:*.*");
    const std::vector<std::string> undisturbed = window.lines();
    WinSendDlgItemMsg(window.hwnd(), IDD_LIST, LM_DELETEALL, MPVOID(), MPVOID());
    // Each repaint moves the current directory on both drives and ends with D current, so a walk
    // relying on either would go astray. The lines must equal those of the first, undisturbed run.
    watch([](int) {
        DosSelectDisk(3);
        DosChDir("\\docs\\sub", 0);
        DosSelectDisk(4);
        DosChDir("\\", 0);
    });
    run("c:*.*");
    // Guards against an empty test: without repaints during the walk the handler would have
    // disturbed nothing.
    EXPECT_GT(paints, 2);
    EXPECT_EQ(window.lines(), undisturbed);
}

// A file that is slow to search (every window of the text matches all but
// its first byte), between two that hold the text.
const std::string SLOW = "B" + std::string(118, 'A');

struct InsideCase {
    const char *name;
    USHORT msg;
};

void PrintTo(const InsideCase &c, std::ostream *os) { *os << c.name; }

class SeekStoppedInsideAFile : public SeekWatched, public testing::WithParamInterface<InsideCase> {
protected:
    static inline USHORT stop;
};

// A stop that arrives while a long file is read ends the whole search there:
// the file is not listed and no later file is searched, although the poll
// that took the Cancel is not the walk's own.
TEST_P(SeekStoppedInsideAFile, EndsTheSearchThere)
{
    tree.file("e/a.txt", SLOW);
    // Sixteen mebibytes of A's with the text at the very end. Read to its end this file would be
    // listed, and so would z.txt, so a count of 1 proves that the stop took effect inside it.
    tree.file("e/big.bin", std::string(16 << 20, 'A') + SLOW);
    tree.file("e/z.txt", SLOW);
    map_drives("C=" + tree.host("c") + ";E=" + tree.host("e"), tree.host("c"));
    target = window.hwnd();
    stop = GetParam().msg;
    watch([](int) {
        char text[CCHLINE];
        WinQueryWindowText(WinWindowFromID(target, IDD_STATUS), sizeof text, text);
        // The status text tells when the walk has reached big.bin, and its trailing blanks are
        // part of the match. WM_QUIT is posted to the queue rather than to a window; the
        // IDD_CANCEL parameter matters only for WM_COMMAND.
        if (std::string(text) == "Searching E:\\big.bin         ")
            WinPostMsg(stop == WM_QUIT ? NULLHANDLE : target, stop, MPFROMSHORT(IDD_CANCEL), MPVOID());
    });
    EXPECT_EQ(run("e:*.*", SLOW.c_str()), 1);
    EXPECT_EQ(paths(), Paths{"E:\\a.txt"});
    EXPECT_EQ(window.status_text(), ABORTED + "1" + TAIL);
    EXPECT_TRUE(SearchWindow::commands().empty());
}

INSTANTIATE_TEST_SUITE_P(Stops, SeekStoppedInsideAFile,
                         testing::Values(InsideCase{"Cancel", WM_COMMAND}, InsideCase{"Close", WM_QUIT}),
                         [](const testing::TestParamInfo<InsideCase> &info) { return std::string(info.param.name); });

// An action taken during a text search (here a message whose handling
// removes one file the walk has not reached and writes the text into
// another) is seen by every file after it, also by files the workers had
// read before it: the walk lists what it would on one thread.
constexpr USHORT WM_ACT = WM_USER + 50;
PFNWP window_proc;

MRESULT acting_window(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    // Only WM_ACT is handled here. Its parameter is a pointer to the root string, which must still
    // exist when the posted message is dispatched; that is why the fixture keeps root as a static
    // member.
    if (msg != WM_ACT) return window_proc(hwnd, msg, mp1, mp2);
    const std::string &root = *static_cast<const std::string *>(PVOIDFROMMP(mp1));
    unlink((root + "/y.txt").c_str());
    FILE *z = fopen((root + "/z.txt").c_str(), "w");
    fputs(SLOW.c_str(), z);
    fclose(z);
    return MRFROMSHORT(0);
}

class SeekActedOn : public SeekWatched, public testing::WithParamInterface<const char *> {
protected:
    void TearDown() override
    {
        // The variable belongs to the whole process, so it is removed before later tests can pick
        // it up.
        unsetenv("FOSSIK_WORKERS");
        SeekWatched::TearDown();
    }
    static inline std::string root;
    static inline bool acted;
};

TEST_P(SeekActedOn, EveryFileAfterTheActionIsReadAfterIt)
{
    setenv("FOSSIK_WORKERS", GetParam(), 1);
    // Unlike in the test above, this file does not hold the text. It only keeps the search busy
    // while the action removes y.txt, which held the text, and rewrites z.txt, which did not. One
    // hit, in z.txt, means both changes were seen.
    tree.file("e/big.bin", std::string(16 << 20, 'A'));
    tree.file("e/y.txt", SLOW);
    tree.file("e/z.txt", "not yet");
    map_drives("C=" + tree.host("c") + ";E=" + tree.host("e"), tree.host("c"));
    target = window.hwnd();
    root = tree.host("e");
    acted = false;
    window_proc = WinSubclassWindow(target, acting_window);
    watch([](int) {
        char text[CCHLINE];
        WinQueryWindowText(WinWindowFromID(target, IDD_STATUS), sizeof text, text);
        // The same status text may be painted more than once, so acted keeps the action to a
        // single post.
        if (acted || std::string(text) != "Searching E:\\big.bin         ") return;
        acted = true;
        WinPostMsg(target, WM_ACT, MPFROMP(&root), MPVOID());
    });
    EXPECT_EQ(run("e:*.*", SLOW.c_str()), 1);
    EXPECT_TRUE(acted);
    EXPECT_EQ(paths(), Paths{"E:\\z.txt"});
}

INSTANTIATE_TEST_SUITE_P(Workers, SeekActedOn, testing::Values("0", "4"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param) == "0" ? "OnOneThread" : "ReadAhead";
                         });

// After a search that was cancelled, a later poll (the File Command
// dialog's) reports nothing the user did not ask for.
TEST_F(Seek, ACancelledSearchLeavesLaterPollsAlone)
{
    WinPostMsg(window.hwnd(), WM_COMMAND, MPFROMSHORT(IDD_CANCEL), MPVOID());
    run("c:*.*");
    // Zero means that no stop is still pending. The second search then has to run to completion,
    // which also shows that the earlier Cancel is not remembered.
    EXPECT_EQ(chk_msgq(), 0);
    EXPECT_EQ(run("c:*.bat"), 1);
    EXPECT_EQ(window.status_text(), COMPLETE + "1" + TAIL);
}

TEST_F(Seek, ClosingTheProgramStopsTheSearchAndLeavesTheQuit)
{
    WinPostMsg(NULLHANDLE, WM_QUIT, MPVOID(), MPVOID());
    EXPECT_EQ(run("c:*.*"), 0);
    EXPECT_EQ(window.status_text(), ABORTED + "0" + TAIL);
    QMSG qmsg;
    // Looks without removing: the WM_QUIT that stopped the search must still be in the queue for
    // the program's own message loop. The window's destructor drains it afterwards.
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(qmsg.msg, WM_QUIT);
}

TEST_F(Seek, AFullListEndsTheSearch)
{
    // Fills the list to one short of its limit. Of the four files that match, the first takes the
    // last place and the second finds no room, so the count is 1 and the status names the list's
    // capacity as the reason.
    for (int k = 0; k < LIT_MAXITEMS - 1; ++k)
        WinSendDlgItemMsg(window.hwnd(), IDD_LIST, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                          MPFROMP("earlier line"));
    EXPECT_EQ(run("c:\\docs\\*.txt"), 1);
    EXPECT_EQ(window.status_text(), "Search aborted; PM listbox capacity exceeded. 1" + TAIL);
}

} // namespace
