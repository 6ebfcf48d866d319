// A search while another process swaps the tree's directories and files for
// links that lead off the drive. The walk once entered such a link between
// listing a directory and entering it, and listed and read a file outside
// drive C: about one search in fifteen.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using namespace std::chrono_literals;

constexpr int DIRECTORIES = 40;
constexpr int SEARCHES = 30;

// Swaps each directory for a link out of the drive and back, over and
// over, until it is killed. (A file that is a link when it is listed is
// that file, wherever it lies; one swapped after it was listed is the
// layer's tests' business.)
[[noreturn]] void swap_forever(const TempTree &tree)
{
    const std::string outside = tree.host("outside");
    for (;;) {
        for (int k = 0; k < DIRECTORIES; ++k) {
            const std::string dir = tree.host("home/f/d" + std::to_string(k));
            if (rename(dir.c_str(), (dir + ".x").c_str()) == 0) {
                symlink(outside.c_str(), dir.c_str());
                unlink(dir.c_str());
                rename((dir + ".x").c_str(), dir.c_str());
            }
        }
    }
}

TEST(ChangingTree, TheSearchNeverListsOrReadsAFileOffTheDrive)
{
    TempTree tree;
    // The listed files hold no needle; the one outside does.
    tree.file("outside/deep/SECRET.txt", "the needle outside");
    for (int k = 0; k < DIRECTORIES; ++k)
        tree.file("home/f/d" + std::to_string(k) + "/deep/SECRET.txt", "inside");

    const pid_t swapper = fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) swap_forever(tree);

    int found = 0;
    for (int run = 0; run < SEARCHES; ++run) {
        const Outcome r = run_program(tree, {"C:\\f\\*.txt", "needle"}, "dump\n", {{}, 20s});
        for (const std::string &line : list_lines(r.dump())) {
            ADD_FAILURE() << "listed off the drive: " << line;
            ++found;
        }
        if (found > 0) break;
    }
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);
}

} // namespace
