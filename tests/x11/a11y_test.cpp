// The dialog through the desktop's accessibility bus, as a screen reader
// reads and works it: pyatspi in a private session (a11y_session.h) reads
// the program's tree, presses its buttons, sets its entry fields, selects
// its lines and hears its events.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>

#include "a11y_session.h"
#include "await.h"
#include "x11_dialog_fixture.h"

namespace {

const std::string PROGRAM = "fossik430";
constexpr int FILENAME_ENTRY = 100;
const std::string FILENAME = "text|Filename to Search For:";
const std::string STATUS_DONE = "label|" + search_complete(2);

// The search dialog as it first shows: each object's depth, role, name and
// states, in the order of the dialog's template, the controls of a group
// box inside it.
const std::vector<std::string> SEARCH_DIALOG_TREE = {
    "node 0 application|fossik430|",
    "node 1 frame|FOSSIK|active,enabled,resizable,sensitive,showing,visible",
    "node 2 label|Filename to Search For:|enabled,sensitive,showing,visible",
    "node 2 text|Filename to Search For:|editable,enabled,focusable,focused,selectable text,sensitive,showing,"
    "single line,visible",
    "node 2 label|Text to Search For (if any):|enabled,sensitive,showing,visible",
    "node 2 text|Text to Search For (if any):|editable,enabled,focusable,selectable text,sensitive,showing,"
    "single line,visible",
    "node 2 panel|Search Options|enabled,sensitive,showing,visible",
    "node 3 check box|Search SubDirs|checkable,checked,enabled,focusable,sensitive,showing,visible",
    "node 3 check box|Display Found Text|checkable,enabled,focusable,sensitive,showing,visible",
    "node 3 check box|Ignore Case|checkable,checked,enabled,focusable,sensitive,showing,visible",
    "node 2 label|Double-click on any files found to perform Action.|enabled,sensitive,showing,visible",
    "node 2 label|Files Found:|enabled,sensitive,showing,visible",
    "node 2 list|Files Found:|enabled,focusable,manages descendants,multiselectable,sensitive,showing,visible",
    "node 2 panel|Action on Double-Click|enabled,sensitive,showing,visible",
    "node 3 radio button|Browse|checkable,checked,enabled,focusable,sensitive,showing,visible",
    "node 3 radio button|Edit|checkable,enabled,focusable,sensitive,showing,visible",
    "node 3 radio button|Execute|checkable,enabled,focusable,sensitive,showing,visible",
    "node 3 radio button|Command|checkable,enabled,focusable,sensitive,showing,visible",
    "node 2 push button|Search|enabled,focusable,is default,sensitive,showing,visible",
    "node 2 push button|NoClear|enabled,focusable,sensitive,showing,visible",
    "node 2 push button|Save|enabled,focusable,sensitive,showing,visible",
    "node 2 push button|Cancel|enabled,focusable,sensitive,showing,visible",
};

// The lines of an answer that begin with prefix.
std::vector<std::string> lines_with(const std::vector<std::string> &answer, const std::string &prefix)
{
    std::vector<std::string> out;
    std::copy_if(answer.begin(), answer.end(), std::back_inserter(out),
                 [&](const std::string &line) { return line.find(prefix) != std::string::npos; });
    return out;
}

bool ends_with(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

class ReadByScreenReader : public SearchDialog {
protected:
    void SetUp() override
    {
        SearchDialog::SetUp();
        tree.file("home/A.TXT", "alpha");
        tree.file("home/B.TXT", "bravo");
        session = std::make_unique<ReaderSession>(tree, "session", server.display());
        ASSERT_FALSE(session->address().empty());
    }
    void TearDown() override
    {
        if (HasFailure() && session != nullptr)
            fprintf(stderr, "the reader heard:\n%s\nthe session wrote:\n%s\n", session->events().c_str(),
                    session->errors().c_str());
        SearchDialog::TearDown();
        program.reset();
        session.reset();
    }

    // Starts the program in the reader's session; true once the reader
    // finds it on the desktop.
    bool start_read(const std::vector<std::string> &args = {})
    {
        if (!start(args, {"DBUS_SESSION_BUS_ADDRESS=" + session->address()})) return false;
        const std::vector<std::string> found = session->ask("app " + PROGRAM);
        EXPECT_EQ(found, std::vector<std::string>{"app " + PROGRAM}) << program_output();
        return found == std::vector<std::string>{"app " + PROGRAM};
    }
    // A search for the two files through the entry field and Search.
    bool search_through_the_bus()
    {
        EXPECT_EQ(session->ask("settext " + FILENAME + "|C:\\*.TXT"), std::vector<std::string>{"set True"});
        EXPECT_EQ(session->ask("press push button|Search"), std::vector<std::string>{"pressed True"});
        return session->heard("object:property-change:accessible-name " + STATUS_DONE);
    }

    // Presses a push button until the event comes: a search drops every
    // command but Cancel until it has ended, which it tells nobody, and
    // it may still be ending when its last status shows.
    bool press_until_heard(const std::string &button, const std::string &event)
    {
        for (int tries = 0; tries < 20; ++tries) {
            session->ask("press push button|" + button);
            if (session->heard(event, std::chrono::seconds(1))) return true;
        }
        return false;
    }

    std::unique_ptr<ReaderSession> session;
};

TEST_F(ReadByScreenReader, TheSearchDialogReadsWhole)
{
    ASSERT_TRUE(start_read());
    EXPECT_EQ(session->ask("tree"), SEARCH_DIALOG_TREE);
}

// The entry's text is set as typing sets it and reads back; Search pressed
// through Action searches; the status line tells the end as a change of
// its name and as an announcement; the files are the list's items.
TEST_F(ReadByScreenReader, SearchPressedThroughTheBusListsTheFoundFiles)
{
    ASSERT_TRUE(start_read());
    ASSERT_TRUE(search_through_the_bus()) << session->events();
    EXPECT_TRUE(session->heard("object:announcement " + STATUS_DONE));
    EXPECT_TRUE(session->heard("object:text-changed:insert " + FILENAME + "|0|C:\\*.TXT"));
    EXPECT_EQ(session->ask("text " + FILENAME), std::vector<std::string>{"text C:\\*.TXT"});
    const std::vector<std::string> items = session->ask("items");
    ASSERT_EQ(items.size(), 2u);
    // The list holds its lines sorted, last first.
    EXPECT_NE(items[0].find("C:\\B.TXT|"), std::string::npos) << items[0];
    EXPECT_NE(items[1].find("C:\\A.TXT|"), std::string::npos) << items[1];
    EXPECT_TRUE(session->heard("object:children-changed:add list|Files Found:|1|list item|"));
}

// The bus carries UTF-8: a name in UTF-8 reaches it as its characters, a
// byte that is no UTF-8 as the Latin-1 character the dialog shows for it.
TEST_F(ReadByScreenReader, NamesReachTheBusAsTheDialogShowsThem)
{
    tree.file("home/caf\xc3\xa9.dat", "x");
    tree.file("home/\xe9t\xe9.dat", "x");
    ASSERT_TRUE(start_read({"C:\\*.dat"}));
    std::vector<std::string> items;
    ASSERT_TRUE(await([&] {
        items = session->ask("items");
        return items.size() == 2;
    })) << items.size()
        << " items";
    EXPECT_EQ(lines_with(items, "C:\\caf\xc3\xa9.dat|").size(), 1u) << items[0] << "\n" << items[1];
    EXPECT_EQ(lines_with(items, "C:\\\xc3\xa9t\xc3\xa9.dat|").size(), 1u) << items[0] << "\n" << items[1];
}

// A line selected through Selection is selected in the list box, which tells
// the dialog as a click does; the other line stays as it was.
TEST_F(ReadByScreenReader, ALineIsSelectedThroughTheBus)
{
    ASSERT_TRUE(start_read());
    ASSERT_TRUE(search_through_the_bus()) << session->events();
    EXPECT_EQ(session->ask("select 1"), std::vector<std::string>{"selected True"});
    ASSERT_TRUE(session->heard("object:selection-changed list|Files Found:"));
    const std::vector<std::string> items = session->ask("items");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(ends_with(items[0], ",selected,sensitive,showing,visible")) << items[0];
    EXPECT_TRUE(ends_with(items[1], ",selected,sensitive,showing,visible")) << items[1];
    EXPECT_EQ(session->ask("select 2"), std::vector<std::string>{"selected False"}) << "a line beyond the list";
}

struct Press {
    const char *name;
    std::string control;              // role|name
    std::vector<std::string> changes; // the checked states told, role|name|state
};

void PrintTo(const Press &press, std::ostream *out) { *out << press.name; }

class PressedThroughTheBus : public ReadByScreenReader, public testing::WithParamInterface<Press> {};

TEST_P(PressedThroughTheBus, TellsTheCheckedStatesThatChanged)
{
    ASSERT_TRUE(start_read());
    EXPECT_EQ(session->ask("press " + GetParam().control), std::vector<std::string>{"pressed True"});
    for (const std::string &change : GetParam().changes)
        EXPECT_TRUE(session->heard("object:state-changed:checked " + change)) << change;
    const std::vector<std::string> tree = session->ask("tree");
    for (const std::string &change : GetParam().changes) {
        const std::string control = change.substr(0, change.rfind('|'));
        const std::vector<std::string> rows = lines_with(tree, " " + control + "|");
        ASSERT_EQ(rows.size(), 1u) << control;
        EXPECT_EQ(rows[0].find(",checked,") != std::string::npos, ends_with(change, "|1")) << rows[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    A11y, PressedThroughTheBus,
    testing::Values(
        Press{"UncheckedBoxChecks", "check box|Display Found Text", {"check box|Display Found Text|1"}},
        Press{"CheckedBoxUnchecks", "check box|Ignore Case", {"check box|Ignore Case|0"}},
        Press{"RadioButtonTakesTheCheck", "radio button|Edit", {"radio button|Edit|1", "radio button|Browse|0"}}),
    [](const testing::TestParamInfo<Press> &info) { return std::string(info.param.name); });

// The keyboard moving on is told to the reader: the field it leaves and
// the field it enters.
TEST_F(ReadByScreenReader, TabTellsTheFocusMoving)
{
    ASSERT_TRUE(start_read());
    ASSERT_TRUE(await_dialog());
    ASSERT_TRUE(input.keys({"Tab"}));
    EXPECT_TRUE(session->heard("object:state-changed:focused " + FILENAME + "|0"));
    EXPECT_TRUE(session->heard("object:state-changed:focused text|Text to Search For (if any):|1"));
    EXPECT_TRUE(session->heard("focus: text|Text to Search For (if any):"));
}

// Save's message box is an alert with its text, told as it comes; its OK
// pressed through the bus ends it as Enter does, and the dialog is read
// again.
TEST_F(ReadByScreenReader, AMessageBoxIsReadAndAnswered)
{
    ASSERT_TRUE(start_read());
    ASSERT_TRUE(search_through_the_bus()) << session->events();
    ASSERT_TRUE(press_until_heard("Save", "window:create alert|" + NOTICE_NAME));
    const std::vector<std::string> tree = session->ask("tree");
    auto alert = std::find_if(tree.begin(), tree.end(),
                              [](const std::string &row) { return row.rfind("node 1 alert|", 0) == 0; });
    ASSERT_NE(alert, tree.end());
    const std::vector<std::string> box(alert, tree.end());
    ASSERT_EQ(box.size(), 3u);
    EXPECT_EQ(box[0], "node 1 alert|" + NOTICE_NAME + "|active,enabled,modal,sensitive,showing,visible");
    EXPECT_EQ(box[1], "node 2 label|2 list items copied to C:\\FOSSAVE.FIL|enabled,sensitive,showing,visible");
    EXPECT_EQ(box[2], "node 2 push button|OK|enabled,focusable,focused,is default,sensitive,showing,visible");
    // While it shows the dialog takes no press.
    EXPECT_EQ(session->ask("press push button|Search"), std::vector<std::string>{"pressed False"});

    EXPECT_EQ(session->ask("press push button|OK"), std::vector<std::string>{"pressed True"});
    EXPECT_TRUE(await([&] { return shown(NOTICE_NAME) == NO_WINDOW; })) << "OK did not end the box";
    EXPECT_TRUE(session->heard("focus: " + FILENAME));
    EXPECT_TRUE(lines_with(session->ask("tree"), " alert|").empty());
}

// The session ending under the program, its buses with it, leaves the
// dialog as it was: it still takes the keyboard and searches.
TEST_F(ReadByScreenReader, TheBusGoingAwayLeavesTheDialogAsItWas)
{
    ASSERT_TRUE(start_read());
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    session.reset();
    ASSERT_TRUE(input.type("C:\\*.TXT"));
    ASSERT_TRUE(input.keys({"Return"}));
    EXPECT_TRUE(await_status(*dialog, search_complete(2)));
    EXPECT_TRUE(program->running());
}

// The File Command dialog, opened by a double-click on a found file with
// Command chosen through the bus, is a dialog of its own with its label,
// entry field and buttons.
TEST_F(ReadByScreenReader, TheFileCommandDialogReadsWhole)
{
    ASSERT_TRUE(start_read({"C:\\A.TXT"}));
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    std::optional<std::vector<TextRow>> rows = await_list_rows(*dialog, 1);
    ASSERT_TRUE(rows);
    EXPECT_EQ(session->ask("press radio button|Command"), std::vector<std::string>{"pressed True"});
    ASSERT_TRUE(session->heard("object:state-changed:checked radio button|Command|1"));
    const Click line = on_line(*dialog, rows->front());
    ASSERT_TRUE(input.double_click(line.x, line.y));
    ASSERT_TRUE(session->heard("window:create dialog|File Command")) << program_output();
    const std::vector<std::string> tree = session->ask("tree");
    auto first = std::find_if(tree.begin(), tree.end(),
                              [](const std::string &row) { return row.rfind("node 1 dialog|File Command|", 0) == 0; });
    ASSERT_NE(first, tree.end());
    const std::vector<std::string> command_dialog(first, tree.end());
    EXPECT_EQ(command_dialog,
              (std::vector<std::string>{
                  "node 1 dialog|File Command|active,enabled,sensitive,showing,visible",
                  "node 2 label|Enter the command you wish to execute:|enabled,sensitive,showing,visible",
                  "node 2 text|Enter the command you wish to execute:|editable,enabled,focusable,focused,"
                  "selectable text,sensitive,showing,single line,visible",
                  "node 2 push button|Enter|enabled,focusable,is default,sensitive,showing,visible",
                  "node 2 push button|Cancel|enabled,focusable,sensitive,showing,visible",
              }));
    EXPECT_TRUE(session->heard("focus: text|Enter the command you wish to execute:"));
    // The search dialog behind it is neither active nor takes input.
    EXPECT_EQ(lines_with(tree, "node 1 frame|FOSSIK|"),
              std::vector<std::string>{"node 1 frame|FOSSIK|resizable,showing,visible"});
}

// What the bus sends is not trusted: object paths that name nothing, or
// name something in a form the program never gives out, answer an error,
// and the program goes on answering.
class HostilePath : public ReadByScreenReader, public testing::WithParamInterface<const char *> {};

TEST_P(HostilePath, AnswersAnErrorAndTheProgramGoesOn)
{
    ASSERT_TRUE(start_read());
    EXPECT_EQ(session->ask(std::string("bad /org/a11y/atspi/accessible/") + GetParam()),
              std::vector<std::string>{"error org.freedesktop.DBus.Error.UnknownObject, then role 75"});
}

INSTANTIATE_TEST_SUITE_P(A11y, HostilePath,
                         testing::Values("w12345",      // no such window
                                         "w0",          // no window at all
                                         "wFFFFFFFF",   // a number in another form
                                         "w1000000000", // a number too long
                                         "i0_0_0",      // a line of no list
                                         "m1_ok",       // a message box that does not show
                                         "m1_what",     // no part of a message box
                                         "root/child",  // below the program's root
                                         "x"));         // no kind of object

// A bus that takes the connection and never answers costs the program
// nothing: the dialog shows and searches as without one.
struct SilentBus {
    const char *name;
    const char *variable;
};

void PrintTo(const SilentBus &bus, std::ostream *out) { *out << bus.name; }

class WithASilentBus : public SearchDialog, public testing::WithParamInterface<SilentBus> {};

TEST_P(WithASilentBus, TheDialogStillShowsAndSearches)
{
    tree.file("home/A.TXT", "alpha");
    tree.file("home/B.TXT", "bravo");
    tree.dir("silent");
    const std::string socket_path = tree.host("silent/bus");
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 8), 0);

    ASSERT_TRUE(start({"C:\\A.TXT"}, {std::string(GetParam().variable) + "=unix:path=" + socket_path}));
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(await_status(*dialog, search_complete(1)));
    // Typing still reaches the dialog and a second search runs.
    const Click entry = centre_of(*dialog, FILENAME_ENTRY);
    ASSERT_TRUE(input.click(entry.x, entry.y));
    ASSERT_TRUE(input.keys({"End", "shift+Home", "BackSpace"}));
    ASSERT_TRUE(input.type("C:\\*.TXT"));
    ASSERT_TRUE(input.keys({"Return"}));
    EXPECT_TRUE(await_status(*dialog, search_complete(2)));
    EXPECT_TRUE(program->running());
    close(listener);
}

INSTANTIATE_TEST_SUITE_P(A11y, WithASilentBus,
                         testing::Values(SilentBus{"SessionBus", "DBUS_SESSION_BUS_ADDRESS"},
                                         SilentBus{"AccessibilityBus", "AT_SPI_BUS_ADDRESS"}),
                         [](const testing::TestParamInfo<SilentBus> &info) { return std::string(info.param.name); });

// What the bus sends as arguments is not trusted either: indexes and
// offsets outside what they index, an action or coordinate type that does
// not exist, a wrong signature and an interface the object lacks each get
// a plain answer or an error, and the program goes on answering.
struct HostileCall {
    const char *name;
    std::string call;   // role|name|interface|method|arguments
    std::string answer; // what the answer holds
};

void PrintTo(const HostileCall &call, std::ostream *out) { *out << call.name; }

class HostileArguments : public ReadByScreenReader, public testing::WithParamInterface<HostileCall> {};

TEST_P(HostileArguments, AnswerPlainlyAndTheProgramGoesOn)
{
    ASSERT_TRUE(start_read());
    ASSERT_TRUE(search_through_the_bus()) << session->events();
    const std::vector<std::string> answer = session->ask("raw " + GetParam().call);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_NE(answer[0].find(GetParam().answer), std::string::npos) << answer[0];
    EXPECT_TRUE(ends_with(answer[0], ", then role 75")) << answer[0];
}

const std::string LIST = "list|Files Found:|";
const std::string ENTRY = FILENAME + "|";
const std::string ACCESSIBLE = "org.a11y.atspi.Accessible|";
const std::string TEXT = "org.a11y.atspi.Text|";
const std::string EDITABLE = "org.a11y.atspi.EditableText|";
const std::string ACTION = "org.a11y.atspi.Action|";
const std::string SELECTION = "org.a11y.atspi.Selection|";
const std::string NULL_OBJECT = "/org/a11y/atspi/null";
const std::string INVALID = "error org.freedesktop.DBus.Error.InvalidArgs";

INSTANTIATE_TEST_SUITE_P(
    A11y, HostileArguments,
    testing::Values(
        HostileCall{"ChildBeforeTheFirst", LIST + ACCESSIBLE + "GetChildAtIndex|(-1,)", NULL_OBJECT},
        HostileCall{"ChildFarBeyondTheLast", LIST + ACCESSIBLE + "GetChildAtIndex|(2147483647,)", NULL_OBJECT},
        HostileCall{"ChildOfAButton", "push button|Search|" + ACCESSIBLE + "GetChildAtIndex|(0,)", NULL_OBJECT},
        HostileCall{"WrongSignature", LIST + ACCESSIBLE + "GetChildAtIndex|('x',)", INVALID},
        HostileCall{"TextBackwards", ENTRY + TEXT + "GetText|(5, 2)", "reply ('',)"},
        HostileCall{"TextFarOutside", ENTRY + TEXT + "GetText|(-7, 99999)", "reply ('',)"},
        HostileCall{"CharacterBeyondTheText", ENTRY + TEXT + "GetCharacterAtOffset|(1000,)", "reply (0,)"},
        HostileCall{"CaretBeforeTheText", ENTRY + TEXT + "SetCaretOffset|(-3,)", "reply (False,)"},
        HostileCall{"DeleteBackwards", ENTRY + EDITABLE + "DeleteText|(5, 2)", "reply (False,)"},
        HostileCall{"ActionThatIsNot", "push button|Search|" + ACTION + "DoAction|(1,)", INVALID},
        HostileCall{"ActionNameBeforeTheFirst", "push button|Search|" + ACTION + "GetName|(-1,)", INVALID},
        HostileCall{"SelectBeforeTheFirst", LIST + SELECTION + "SelectChild|(-1,)", "reply (False,)"},
        HostileCall{"SelectBeyondTheLast", LIST + SELECTION + "SelectChild|(32767,)", "reply (False,)"},
        HostileCall{"SelectedChildThatIsNot", LIST + SELECTION + "GetSelectedChild|(5,)", NULL_OBJECT},
        HostileCall{"CoordinateTypeThatIsNot", LIST + "org.a11y.atspi.Component|GetExtents|(9,)", INVALID},
        HostileCall{"InterfaceTheObjectLacks", "label|Files Found:|" + ACTION + "DoAction|(0,)", "error "}),
    [](const testing::TestParamInfo<HostileCall> &info) { return std::string(info.param.name); });
