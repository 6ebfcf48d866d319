// Messages that a client of the display which does not run on the layer
// sends and posts to the real program's windows, with parameters of its own
// choosing: one whose parameter is an address in the program (a buffer to
// fill, a text or record to read) is answered 0 and never carried out, and
// nor is any other message that need not cross processes. The program goes
// on taking its user's input as before.
#include <filesystem>

#include "await.h"
#include "pmwin.h"
#include "wire_client.h"
#include "x11_dialog_fixture.h"

namespace {

constexpr int FILE_ENTRY = 100;
constexpr int SAVE = 5;

// Unmapped in every process: a write there ends the program at once.
constexpr unsigned long WILD = 0x1000;

enum class Target { ListBox, Entry, Dialog };

struct ForeignCase {
    const char *what;
    Target target;
    unsigned msg;
    unsigned long mp1, mp2;
};

const ForeignCase CASES[] = {
    {"the list box copies line 0, 200 bytes, to the address", Target::ListBox, LM_QUERYITEMTEXT, 0x00C80000, WILD},
    {"the list box inserts the text at the address", Target::ListBox, LM_INSERTITEM, 0x0000FFFF, WILD},
    {"the list box sets line 0 to the text at the address", Target::ListBox, LM_SETITEMTEXT, 0, WILD},
    {"the entry fills the window record at the address", Target::Entry, WM_QUERYWINDOWPARAMS, WILD, 0},
    {"the entry takes its text from the record at the address", Target::Entry, WM_SETWINDOWPARAMS, WILD, 0},
    {"the dialog fills the window record at the address", Target::Dialog, WM_QUERYWINDOWPARAMS, WILD, 0},
    {"the dialog takes its title from the record at the address", Target::Dialog, WM_SETWINDOWPARAMS, WILD, 0},
    {"an address far from the first page", Target::ListBox, LM_QUERYITEMTEXT, 0x00C80000, 0xDEADBEE0},
    // No address, but a command that only the user gives: Save would
    // write FOSSAVE.FIL.
    {"the dialog is told that Save was pressed", Target::Dialog, WM_COMMAND, SAVE, 1},
};

const char *name_of(Target target)
{
    switch (target) {
    case Target::ListBox:
        return "list box";
    case Target::Entry:
        return "entry";
    case Target::Dialog:
        return "dialog";
    }
    return "?";
}

} // namespace

TEST_F(SearchDialog, MessagesFromAnotherClientWithAddressesAreAnsweredZeroAndDropped)
{
    tree.file("home/A.TXT", "alpha");
    tree.file("home/B.TXT", "bravo");
    tree.file("home/c.doc", "charlie");
    ASSERT_TRUE(start({"C:\\*.TXT"}));
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    // The list holds line 0, which a query would copy.
    ASSERT_TRUE(await_status(*dialog, search_complete(2)));

    // The X windows that stand for the list box, the entry and the dialog:
    // the dialog's is the one its shell holds.
    const RootRect list = list_place(*dialog);
    const Click entry = centre_of(*dialog, FILE_ENTRY);
    const std::vector<XWindowId> in_shell = x.children(shown(DIALOG_NAME));
    ASSERT_EQ(in_shell.size(), 1u);
    const XWindowId windows[] = {x.window_at(list.centre_x(), list.centre_y()), x.window_at(entry.x, entry.y),
                                 in_shell[0]};
    ASSERT_EQ(x.place(windows[0]), std::optional<RootRect>(list)) << "not the list box's window";
    ASSERT_EQ(x.place(windows[1]), std::optional<RootRect>(dialog->place_of(dialog_item(FILE_ENTRY))))
        << "not the entry's window";

    WireClient other(server.display());
    ASSERT_TRUE(other.connected());
    for (const ForeignCase &c : CASES) {
        SCOPED_TRACE(std::string(name_of(c.target)) + ": " + c.what);
        const XWindowId to = windows[static_cast<int>(c.target)];
        EXPECT_EQ(other.send(to, c.msg, c.mp1, c.mp2), std::optional<unsigned long>(0)) << "no answer 0 to the send";
        other.post(to, c.msg, c.mp1, c.mp2);
        ASSERT_TRUE(program->running()) << "the program ended:\n" << program_output();
    }
    EXPECT_EQ(other.send(windows[0], LM_QUERYITEMCOUNT, 0, 0), std::optional<unsigned long>(0))
        << "even a message without an address does not cross";

    // The user's own input behind the posts is served as ever.
    ASSERT_TRUE(input.click(entry.x, entry.y));
    ASSERT_TRUE(input.keys({"End", "shift+Home", "BackSpace"}));
    ASSERT_TRUE(input.type("C:\\*.DOC"));
    ASSERT_TRUE(input.keys({"Return"}));
    EXPECT_TRUE(await_status(*dialog, search_complete(1))) << program_output();
    EXPECT_TRUE(program->running()) << program_output();
    EXPECT_FALSE(std::filesystem::exists(tree.host("home/FOSSAVE.FIL"))) << "Save was carried out";
}
