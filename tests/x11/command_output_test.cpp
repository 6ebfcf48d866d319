// The File Command dialog's commands on the X11 driver, whose standard output
// (a file here) nobody sees: what they print once went there unseen; it now
// shows in a window of its own, and nothing of it reaches standard output.
#include <filesystem>

#include "await.h"
#include "x11_dialog_fixture.h"

namespace {

constexpr int COMMAND = 203;
const std::string FILE_COMMAND_NAME = "File Command";
const std::string OUTPUT_NAME = "Command Output";

} // namespace

TEST_F(SearchDialog, ACommandsOutputShowsInAWindowClosedWithOK)
{
    tree.file("home/f/bad\x1b[31mname.txt", "x");
    ASSERT_TRUE(start({"C:\\f\\*"}));
    std::optional<DialogOnScreen> dialog = await_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(await_status(*dialog, search_complete(1)));
    std::optional<std::vector<TextRow>> rows = await_list_rows(*dialog, 1);
    ASSERT_TRUE(rows);

    const Click radio = centre_of(*dialog, COMMAND);
    ASSERT_TRUE(input.click(radio.x, radio.y));
    const Click line = on_line(*dialog, rows->front());
    ASSERT_TRUE(input.double_click(line.x, line.y));
    ASSERT_TRUE(await([&] { return shown(FILE_COMMAND_NAME) != NO_WINDOW; })) << program_output();
    ASSERT_TRUE(input.type("echo unseen-marker; ls @"));
    ASSERT_TRUE(input.keys({"Return"}));

    EXPECT_TRUE(await([&] { return shown(OUTPUT_NAME) != NO_WINDOW; })) << program_output();
    EXPECT_EQ(program_output().find("unseen-marker"), std::string::npos) << program_output();
    ASSERT_TRUE(input.keys({"Return"}));
    EXPECT_TRUE(await([&] { return shown(OUTPUT_NAME) == NO_WINDOW; })) << "OK did not close the window";
}
