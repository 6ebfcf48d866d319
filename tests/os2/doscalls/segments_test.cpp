// Giveable segments: allocation, giving to another process of the same user
// and to this one, freeing, refusals, and that no host name outlives the
// processes that held it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "doscalls.h"
#include "segment_names.h"
#include "segnames.h"

namespace {

// Checks segments made by DosAllocSeg, passed on by DosGiveSeg, reached through MAKEP and released
// by DosFreeSeg, together with the host file that segment_path names for each. Tests that need a
// second process fork a Child and keep in step with it over two pipes: a byte from the child says
// it has reached a point, a value from the parent lets it go on, and its exit status tells which
// step failed. Selectors that a test leaves allocated go into the fixture's list, which is freed
// after the test.
constexpr int LIMIT_MS = 5000;
// Serves as user id and group id alike; the tests that use it skip unless run as root, since
// switching to it or giving a file to it needs privileges.
constexpr uid_t NOBODY = 65534;

bool has_name(const SegmentOwner &owner, SEL sel) { return access(segment_path(owner, sel).c_str(), F_OK) == 0; }

// A pipe may deliver fewer bytes than asked, so this loops until size is used up. LIMIT_MS bounds
// each wait, not the whole read.
bool read_within(int fd, void *data, size_t size)
{
    auto *at = static_cast<char *>(data);
    while (size > 0) {
        pollfd p{fd, POLLIN, 0};
        // A timeout answers 0 and an error -1, and both fail here. A closed writer still answers
        // 1, and the read below then gets 0 bytes.
        if (poll(&p, 1, LIMIT_MS) != 1) return false;
        ssize_t got = read(fd, at, size);
        if (got <= 0) return false;
        at += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// A forked process of the test that runs body(in, out) over two pipes and
// ends by a normal exit with body's answer, so that its exit-time clean-up
// runs as a program's would.
class Child {
public:
    // When a pipe or the fork fails, pid is -1, which a test can check before going on.
    explicit Child(const std::function<int(int in, int out)> &body)
    {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) return;
        // Output still buffered at the fork would be copied into the child and printed a second
        // time by its std::exit.
        fflush(nullptr);
        pid = fork();
        if (pid == 0) {
            // If the child kept its own copy of this write end, it would never see end of file on
            // its input.
            close(down[1]);
            close(up[0]);
            // std::exit does not unwind the stack, so the rest of the test and the fixture's
            // TearDown never run in the child.
            std::exit(body(down[0], up[1]));
        }
        close(down[0]);
        // With the parent's copy closed, receive fails as soon as the child ends instead of
        // waiting out LIMIT_MS.
        close(up[1]);
        to = down[1];
        from = up[0];
    }
    ~Child()
    {
        // Without the check for pid > 0, kill(-1) would signal every process this user may signal.
        // Once reaped, the number may belong to another process.
        if (pid > 0 && !reaped) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (to >= 0) close(to);
        if (from >= 0) close(from);
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    // Raw bytes with no length or tag: both ends must use the same type, as with the SEL that
    // child_read takes in. A failed write's -1 converts to the largest size_t and so compares
    // unequal.
    template <typename T> bool send(const T &value) { return write(to, &value, sizeof value) == sizeof value; }
    template <typename T> bool receive(T &value) { return read_within(from, &value, sizeof value); }

    // The exit status; -1 when the child did not end in time or by a signal.
    int wait()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(LIMIT_MS);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            // reaped stays false here, so the destructor still kills and collects the child.
            if (std::chrono::steady_clock::now() > limit) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void kill_hard()
    {
        // SIGKILL cannot be caught, so no exit-time clean-up runs and the names stay behind. The
        // waitpid matters too: until then the dead child is a zombie and its pid still exists.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        reaped = true;
    }

    // Keeps its value after the child is reaped, so that tests can look for names left under it.
    pid_t pid = -1;

private:
    int to = -1, from = -1;
    bool reaped = false;
};

template <typename T> bool child_read(int in, T &value) { return read_within(in, &value, sizeof value); }
template <typename T> bool child_write(int out, const T &value)
{
    return write(out, &value, sizeof value) == sizeof value;
}

// A process id that no process has: a child's, once it is reaped.
pid_t gone_pid()
{
    Child child([](int, int) { return 0; });
    child.wait();
    return child.pid;
}

class SegmentTest : public testing::Test {
protected:
    // The caller must free the selector or add it to made. A failed call is recorded without
    // ending the test.
    SEL alloc(USHORT size, USHORT flags = SEG_GIVEABLE)
    {
        SEL sel = 0;
        EXPECT_EQ(DosAllocSeg(size, &sel, flags), NO_ERROR);
        return sel;
    }
    void TearDown() override
    {
        // The result is ignored because a test may have freed a listed selector already; a second
        // free only answers ERROR_INVALID_HANDLE.
        for (SEL sel : made)
            DosFreeSeg(sel);
    }
    std::vector<SEL> made;
};

TEST_F(SegmentTest, AllocationIsZeroFilledOfItsSizePrivateAndFreedWithItsName)
{
    // The owner keeps reading and writing whatever the umask takes away.
    const mode_t umask_before = umask(0777);
    struct Case {
        USHORT asked;
        size_t size;
    };
    // 65536 does not fit a USHORT, so a request for 0 stands for the full 64 KB.
    for (const Case c : {Case{1, 1}, Case{240, 240}, Case{4096, 4096}, Case{0, 65536}}) {
        SCOPED_TRACE(c.asked);
        SEL sel = alloc(c.asked);
        ASSERT_NE(sel, 0);
        auto *bytes = static_cast<unsigned char *>(MAKEP(sel, 0));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::count(bytes, bytes + c.size, 0), static_cast<long>(c.size));
        EXPECT_EQ(MAKEP(sel, static_cast<USHORT>(c.size - 1)), bytes + c.size - 1);
        // For the full segment, 65536 cast to USHORT wraps to 0, a valid offset, so there is no
        // offset past its end to try.
        if (c.size < 65536) {
            EXPECT_EQ(MAKEP(sel, static_cast<USHORT>(c.size)), nullptr);
        }

        struct stat st {};
        ASSERT_EQ(stat(segment_path(this_process(), sel).c_str(), &st), 0);
        // Under the umask of 0777 a plain create with mode 0600 would leave mode 0, so this shows
        // that the mode holds in spite of the umask.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(st.st_uid, geteuid());

        EXPECT_EQ(DosFreeSeg(sel), NO_ERROR);
        EXPECT_FALSE(has_name(this_process(), sel));
        EXPECT_EQ(MAKEP(sel, 0), nullptr);
        EXPECT_EQ(DosFreeSeg(sel), ERROR_INVALID_HANDLE);
    }
    umask(umask_before);
}

TEST_F(SegmentTest, SelectorsOfOneProcessDiffer)
{
    SEL first = alloc(16), second = alloc(16, SEG_NONSHARED);
    made = {first, second};
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(MAKEP(first, 0), MAKEP(second, 0));
}

// The drop's own use: the receiver reads what the giver wrote, by the
// selector alone, and its write comes back through the same memory.
TEST_F(SegmentTest, AGivenSegmentIsReachedByTheRecipientAndFreedByIt)
{
    constexpr char PATH[] = "C:\\dir with blanks\\\xc3\xa9t\xc3\xa9.txt";
    // Forked before the segment is allocated, so the child inherits no mapping of it and can reach
    // the memory only through the selector it is sent.
    Child child([&](int in, int out) {
        SEL sel = 0;
        if (!child_read(in, sel)) return 3;
        auto *bytes = static_cast<char *>(MAKEP(sel, 0));
        if (bytes == nullptr || MAKEP(sel, 239) == nullptr) return 4;
        if (strcmp(bytes + 8, PATH) != 0) return 5;
        // Clear of the path, which takes 29 bytes with its terminator from offset 8 and so ends at
        // 36; the 6 bytes here end at 205, inside the 240.
        strcpy(bytes + 200, "taken");
        bool named_before = has_name(this_process(), sel);
        bool freed = DosFreeSeg(sel) == NO_ERROR;
        bool named_after = has_name(this_process(), sel);
        bool unreachable = MAKEP(sel, 0) == nullptr;
        if (!child_write(out, char{1})) return 6;
        return named_before && freed && !named_after && unreachable ? 0 : 7;
    });
    ASSERT_GT(child.pid, 0);
    SEL sel = alloc(240);
    made = {sel};
    auto *bytes = static_cast<char *>(MAKEP(sel, 0));
    ASSERT_NE(bytes, nullptr);
    strcpy(bytes + 8, PATH);

    SEL theirs = 0;
    // The child is still alive at this point, blocked until the selector arrives, so the give has
    // a running recipient.
    ASSERT_EQ(DosGiveSeg(sel, static_cast<PID>(child.pid), &theirs), NO_ERROR);
    EXPECT_NE(theirs, 0);
    ASSERT_TRUE(child.send(theirs));
    char done = 0;
    ASSERT_TRUE(child.receive(done));
    EXPECT_EQ(child.wait(), 0);
    // Read after the recipient has freed its selector and ended: neither takes the memory from the
    // giver.
    EXPECT_STREQ(bytes + 200, "taken");
    // The giver keeps its own selector.
    EXPECT_EQ(MAKEP(sel, 0), bytes);
    EXPECT_TRUE(segment_names_of(child.pid).empty());
}

TEST_F(SegmentTest, AGiveToThisProcessIsASecondSelectorOfTheSameMemory)
{
    SEL sel = alloc(240);
    SEL second = 0;
    ASSERT_EQ(DosGiveSeg(sel, static_cast<PID>(getpid()), &second), NO_ERROR);
    made = {sel, second};
    EXPECT_NE(second, 0);
    EXPECT_NE(second, sel);
    auto *first_bytes = static_cast<char *>(MAKEP(sel, 0));
    auto *second_bytes = static_cast<char *>(MAKEP(second, 0));
    ASSERT_NE(second_bytes, nullptr);
    strcpy(first_bytes + 8, "C:\\x");
    EXPECT_STREQ(second_bytes + 8, "C:\\x");
    // A later allocation never takes the given selector.
    SEL third = alloc(8);
    made.push_back(third);
    EXPECT_NE(third, second);

    EXPECT_EQ(DosFreeSeg(second), NO_ERROR);
    EXPECT_EQ(MAKEP(second, 0), nullptr);
    EXPECT_STREQ(static_cast<char *>(MAKEP(sel, 0)) + 8, "C:\\x");

    // A given selector is freed without ever being reached.
    SEL unreached = 0;
    // No MAKEP follows for this one, so the free has to remove the name of a segment this process
    // never reached by that selector.
    ASSERT_EQ(DosGiveSeg(sel, static_cast<PID>(getpid()), &unreached), NO_ERROR);
    EXPECT_TRUE(has_name(this_process(), unreached));
    EXPECT_EQ(DosFreeSeg(unreached), NO_ERROR);
    EXPECT_FALSE(has_name(this_process(), unreached));
}

TEST_F(SegmentTest, TwoGivesToOneProcessGetTwoSelectors)
{
    SEL first = alloc(16), second = alloc(16);
    SEL a = 0, b = 0;
    ASSERT_EQ(DosGiveSeg(first, static_cast<PID>(getpid()), &a), NO_ERROR);
    // The first given selector has not been reached yet, but its number must already count as
    // taken.
    ASSERT_EQ(DosGiveSeg(second, static_cast<PID>(getpid()), &b), NO_ERROR);
    made = {first, second, a, b};
    EXPECT_NE(a, b);
    // Written through the originals and read through the given selectors, so a mix-up between the
    // two segments would show.
    static_cast<char *>(MAKEP(first, 0))[0] = 'a';
    static_cast<char *>(MAKEP(second, 0))[0] = 'b';
    EXPECT_EQ(static_cast<char *>(MAKEP(a, 0))[0], 'a');
    EXPECT_EQ(static_cast<char *>(MAKEP(b, 0))[0], 'b');
}

TEST_F(SegmentTest, GivesThatCannotBeMadeAreRefused)
{
    SEL giveable = alloc(16), private_one = alloc(16, SEG_NONSHARED);
    made = {giveable, private_one};
    const PID self = static_cast<PID>(getpid());
    struct Case {
        const char *what;
        SEL sel;
        PID pid;
        USHORT error;
    };
    // Each row breaks one condition and keeps the rest valid, so the error belongs to that
    // condition. 0xFFFFFFFF turns into -1 as a 32-bit signed pid.
    const Case cases[] = {
        {"unknown selector", 0x7FFE, self, ERROR_INVALID_HANDLE},
        {"selector 0", 0, self, ERROR_INVALID_HANDLE},
        {"not giveable", private_one, self, ERROR_ACCESS_DENIED},
        {"no such process", giveable, static_cast<PID>(gone_pid()), ERROR_INVALID_PARAMETER},
        {"process 0", giveable, 0, ERROR_INVALID_PARAMETER},
        {"beyond every pid", giveable, 0xFFFFFFFF, ERROR_INVALID_PARAMETER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A marker value: a refused give must leave the caller's variable as it was.
        SEL theirs = 0x1234;
        EXPECT_EQ(DosGiveSeg(c.sel, c.pid, &theirs), c.error);
        EXPECT_EQ(theirs, 0x1234);
    }
    EXPECT_EQ(DosGiveSeg(giveable, self, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosAllocSeg(16, nullptr, SEG_GIVEABLE), ERROR_INVALID_PARAMETER);
}

TEST_F(SegmentTest, AProcessOfAnotherUserIsRefused)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
    Child other([](int in, int out) {
        // The group goes first, because after setuid the process no longer has the privilege to
        // change it.
        if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) return 2;
        if (!child_write(out, char{1})) return 3;
        char end = 0;
        // Stays alive until the parent has tried the give, so the refusal is about the user and
        // not about a missing process.
        return child_read(in, end) ? 0 : 4;
    });
    char ready = 0;
    // Waits until the child has changed user; a give before that would meet a process still
    // running as root.
    ASSERT_TRUE(other.receive(ready));
    SEL sel = alloc(240);
    made = {sel};
    SEL theirs = 0;
    EXPECT_EQ(DosGiveSeg(sel, static_cast<PID>(other.pid), &theirs), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(segment_names_of(other.pid).empty());
    other.send(char{0});
    EXPECT_EQ(other.wait(), 0);
}

// A name that another user put where this process would look is no segment
// of this process.
TEST_F(SegmentTest, ANamePlantedByAnotherUserIsNotTakenUp)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    const SEL sel = 0x7FF0;
    const std::string path = segment_path(this_process(), sel);
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 240), 0);
    // Size and mode are those of a real 240-byte segment, which leaves the owner as the reason for
    // the refusals below.
    ASSERT_EQ(fchown(fd, NOBODY, NOBODY), 0);
    close(fd);
    EXPECT_EQ(MAKEP(sel, 0), nullptr);
    EXPECT_EQ(DosFreeSeg(sel), ERROR_INVALID_HANDLE);
    // The refused free leaves the file in place, so the test removes it itself.
    unlink(path.c_str());
}

TEST_F(SegmentTest, ANormalExitTakesTheProcessNamesWithIt)
{
    Child child([](int, int out) {
        SEL sel = 0, self_given = 0;
        if (DosAllocSeg(240, &sel, SEG_GIVEABLE) != NO_ERROR) return 3;
        // A selector given to it and never taken up goes as well.
        if (DosGiveSeg(sel, static_cast<PID>(getpid()), &self_given) != NO_ERROR) return 4;
        if (!child_write(out, char{1})) return 5;
        return 0;
    });
    char ready = 0;
    ASSERT_TRUE(child.receive(ready));
    EXPECT_EQ(child.wait(), 0);
    EXPECT_TRUE(segment_names_of(child.pid).empty());
}

TEST_F(SegmentTest, NamesOfAKilledProcessAreSweptByTheNextAllocation)
{
    Child child([](int in, int out) {
        SEL sel = 0, self_given = 0;
        if (DosAllocSeg(240, &sel, SEG_GIVEABLE) != NO_ERROR) return 3;
        if (DosGiveSeg(sel, static_cast<PID>(getpid()), &self_given) != NO_ERROR) return 4;
        if (!child_write(out, char{1})) return 5;
        char never = 0;
        // Nothing is ever sent, so this only holds the child until it is killed.
        child_read(in, never);
        return 0;
    });
    char ready = 0;
    ASSERT_TRUE(child.receive(ready));
    // One name for the allocation and one for the give to itself. Seeing both first proves that
    // the later empty answer is the sweep's work.
    EXPECT_EQ(segment_names_of(child.pid).size(), 2u);
    child.kill_hard();
    // This allocation sets off the sweep, and it must follow kill_hard, which makes sure that the
    // pid is gone.
    made = {alloc(8)};
    EXPECT_TRUE(segment_names_of(child.pid).empty());
}

// A pid in a name may now be another process: the start time tells them
// apart. Names outside the layer's own are never touched.
TEST_F(SegmentTest, TheSweepTellsAReusedPidAndLeavesOtherNames)
{
    const SegmentOwner me = this_process();
    // The pid of this running process with a start time one off: a sweep that looked only at
    // whether the pid exists would keep the name.
    const SegmentOwner earlier{me.pid, me.start + 1};
    const std::string reused = segment_path(earlier, 9);
    // Each would be a stale name if it were read loosely.
    const std::string pid = std::to_string(me.pid);
    // In turn: text after the last number, a final 0, a plus sign that parsers such as strtol
    // accept, a longer prefix, and another prefix.
    const std::vector<std::string> foreign = {"/dev/shm/pmseg." + pid + ".1.1.tail", "/dev/shm/pmseg." + pid + ".1.0",
                                              "/dev/shm/pmseg.+" + pid + ".1.1", "/dev/shm/pmsegfoo." + pid,
                                              "/dev/shm/other." + pid};
    for (const std::string &path : foreign) {
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << path;
        close(fd);
    }
    int fd = open(reused.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    close(fd);

    made = {alloc(8)};
    EXPECT_FALSE(has_name(earlier, 9));
    // The sweep runs in the process that owns this name and must not take it for a stale one.
    EXPECT_TRUE(has_name(me, made[0]));
    for (const std::string &path : foreign) {
        EXPECT_EQ(access(path.c_str(), F_OK), 0) << path;
        unlink(path.c_str());
    }
}

} // namespace
