// DosFindFirst, DosFindNext and DosFindClose: wildcards, name order,
// attribute masks, the dot entries, handles and the caller's record size.

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doscalls.h"
#include "tree.h"
#include "unprivileged.h"

namespace {

using Names = std::vector<std::string>;

// The tests fill a directory, search it with DosFindFirst and DosFindNext, and compare the names,
// attributes and return codes. Find starts with an empty drive C; Masks works in a subdirectory,
// where dot entries exist; Handles steps through searches by hand; Records works with buffers of
// chosen sizes. Most searches go through find_names or find_entries, which take a pattern and an
// attribute mask. Expected lists are in the order the search must return, so a wrong order fails
// like a wrong name.
constexpr USHORT FILES = FILE_HIDDEN | FILE_SYSTEM; // every file, no directory
// The length of a record before its name. A record in the caller's buffer takes this, plus the
// name and its terminator.
constexpr size_t NAME_OFFSET = offsetof(FILEFINDBUF, achName);

class Find : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.dir("c");
        map_drives("C=@/c", "c");
    }
};

// A pattern and the names it must give, in the order of the search.
struct WildCase {
    const char *pattern;
    Names names;
};

TEST_F(Find, MatchesWildcardsAsTheFileSystemDid)
{
    for (const char *name : {"readme", "Readme.txt", "README.md.bak", "notes.TXT", "a.b.c", "abc", "ab", "b", "noext",
                             ".hidden", "x.y.txt"})
        tree.file(std::string("c/") + name);
    const WildCase cases[] = {
        {"*.*",
         {".hidden", "a.b.c", "ab", "abc", "b", "noext", "notes.TXT", "readme", "README.md.bak", "Readme.txt",
          "x.y.txt"}},
        {"*",
         {".hidden", "a.b.c", "ab", "abc", "b", "noext", "notes.TXT", "readme", "README.md.bak", "Readme.txt",
          "x.y.txt"}},
        {"README.*", {"readme", "README.md.bak", "Readme.txt"}}, // ".*" also takes a name without a dot
        {"*.txt", {"notes.TXT", "Readme.txt", "x.y.txt"}},
        {"*.y.*", {"x.y.txt"}},
        {"a*c", {"a.b.c", "abc"}}, // a star spans dots
        {"?", {"b"}},
        {"??", {"ab"}},
        {"a?c", {"abc"}},
        {"?b*", {"ab", "abc"}},
        {"NOEXT", {"noext"}},
        {"noext.*", {"noext"}},
        {".*", {".hidden"}},
        {"*.", {}},
        {"missing", {}},
        {"", {}},
    };
    for (const WildCase &c : cases)
        EXPECT_EQ(find_names(c.pattern, FILES), c.names) << c.pattern;
}

TEST_F(Find, ReturnsNamesInOrderIgnoringCase)
{
    // A name that another one begins with comes first, also where the two
    // agree beyond the first eight bytes.
    for (const char *name : {"b", "Z", "a1", "B", "_x", "a", "A", "readme.txt.bak", "readme.txt", "README.TXT"})
        tree.file(std::string("c/") + name);
    // Names that are equal but for case are ordered by bytes, capitals first: A before a,
    // README.TXT before readme.txt. The underscore comes before the letters, as it does when they
    // are compared in lower case; against capitals it would come after Z.
    EXPECT_EQ(find_names("*.*", FILES),
              (Names{"_x", "A", "a", "a1", "B", "b", "README.TXT", "readme.txt", "readme.txt.bak", "Z"}));
}

// Holds a plain and a hidden entry of each kind, where a leading dot makes an entry hidden. The
// tests work in \sub because a drive's root has no dot entries.
class Masks : public Find {
protected:
    void SetUp() override
    {
        Find::SetUp();
        tree.file("c/sub/plain");
        tree.file("c/sub/.hid");
        tree.dir("c/sub/dir");
        tree.dir("c/sub/.hdir");
        ASSERT_EQ(DosChDir("\\sub", 0), NO_ERROR);
    }
};

// The search mask and the names that may pass it.
struct MaskCase {
    USHORT mask;
    Names names;
};

TEST_F(Masks, HiddenSystemAndDirectoryBitsMustBeInTheMask)
{
    // The hidden bit alone is enough for .hid, with no need for the system bit.
    // MUST_HAVE_DIRECTORY turns the mask round: plain, which any other mask here lets through, is
    // then left out.
    const MaskCase cases[] = {
        {0, {"plain"}},
        {FILE_DIRECTORY, {".", "..", "dir", "plain"}},
        {FILE_HIDDEN | FILE_SYSTEM, {".hid", "plain"}},
        {FILE_HIDDEN, {".hid", "plain"}},
        {FILE_HIDDEN | FILE_DIRECTORY, {".", "..", ".hdir", ".hid", "dir", "plain"}},
        {FILE_READONLY | FILE_ARCHIVED, {"plain"}}, // these two never exclude
        {FILE_DIRECTORY | MUST_HAVE_DIRECTORY, {".", "..", "dir"}},
        {FILE_DIRECTORY | FILE_HIDDEN | MUST_HAVE_DIRECTORY, {".", "..", ".hdir", "dir"}},
    };
    for (const MaskCase &c : cases)
        EXPECT_EQ(find_names("*.*", c.mask), c.names) << c.mask;
}

TEST_F(Masks, AttributesOfEachKind)
{
    // Listed in search order, since the loop below compares by position.
    const struct {
        const char *name;
        USHORT attr;
    } cases[] = {
        {".", FILE_DIRECTORY},
        {"..", FILE_DIRECTORY},
        {".hdir", FILE_DIRECTORY | FILE_HIDDEN},
        {".hid", FILE_ARCHIVED | FILE_HIDDEN},
        {"dir", FILE_DIRECTORY},
        {"plain", FILE_ARCHIVED},
    };
    const std::vector<FILEFINDBUF> entries = find_entries("*", FILE_DIRECTORY | FILE_HIDDEN);
    // Has to stop the test on a mismatch, as the loop indexes cases by the number of entries.
    ASSERT_EQ(entries.size(), std::size(cases));
    for (size_t k = 0; k < entries.size(); ++k) {
        EXPECT_STREQ(entries[k].achName, cases[k].name);
        // Fields of the packed record are copied before they are compared.
        EXPECT_EQ(USHORT{entries[k].attrFile}, cases[k].attr) << cases[k].name;
        // The stored length leaves out the terminator.
        EXPECT_EQ(size_t{entries[k].cchName}, std::strlen(cases[k].name));
    }
}

// The read-only bit is answered from the file's status where that is the
// kernel's own answer (the owner, a user who may override permissions):
// it must agree with the kernel for every owner and mode, as the file's
// owner, as another user and as root.
TEST_F(Masks, ReadOnlyAgreesWithTheKernelForOwnersOthersAndRoot)
{
    // Only root may give files to other users, and the part in the child changes its user.
    if (geteuid() != 0) GTEST_SKIP() << "files of other owners need root to make";
    constexpr uid_t OWNER = 4321;
    // The modes separate the owner's write bit from that of the others: 0644 lets only the owner
    // write, 0666 everyone, and 0200 allows writing without reading.
    const mode_t modes[] = {0644, 0444, 0200, 0000, 0666, 0604};
    std::vector<std::string> names;
    for (mode_t mode : modes) {
        for (uid_t owner : {uid_t{0}, OWNER, uid_t{OWNER + 1}}) {
            // The mode is written in decimal, so 0644 owned by root becomes f420-0.
            const std::string name = "f" + std::to_string(mode) + "-" + std::to_string(owner);
            tree.file("c/sub/" + name);
            ASSERT_EQ(chown(tree.host("c/sub/" + name).c_str(), owner, owner), 0);
            ASSERT_EQ(chmod(tree.host("c/sub/" + name).c_str(), mode), 0);
            names.push_back(name);
        }
    }
    // Compares the read-only bit of each file with the kernel's answer for the current user. The
    // bare names work for both because the host's working directory is c/sub.
    auto agrees = [&names] {
        for (const std::string &name : names) {
            const std::vector<FILEFINDBUF> found = find_entries(name.c_str(), 0);
            const bool readOnly = found.size() == 1 && (found[0].attrFile & FILE_READONLY) != 0;
            // AT_EACCESS asks for the effective user, the one that an actual open would be judged
            // by.
            if (readOnly != (faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0)) return false;
        }
        return true;
    };
    EXPECT_TRUE(agrees()) << "as root";
    // Giving up root cannot be undone, so it happens in a child and the test process keeps its
    // rights.
    const int status = run_in_child([&agrees] {
        // The user goes last: without root the process could no longer change its groups. Code 2
        // tells a failed change of user from a disagreement, which is 1.
        if (setgroups(0, nullptr) != 0 || setresgid(OWNER, OWNER, OWNER) != 0 || setresuid(OWNER, OWNER, OWNER) != 0)
            return 2;
        return agrees() ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "as the owner of some of the files";
}

// Root can write every file, so the check runs as a user without privileges.
TEST_F(Masks, ReadOnlyIsWhatTheUserCannotWrite)
{
    tree.file("c/sub/locked");
    tree.file("c/sub/open");
    ASSERT_EQ(chmod(tree.host("c/sub/locked").c_str(), 0444), 0);
    ASSERT_EQ(chmod(tree.host("c/sub/open").c_str(), 0666), 0);
    // The whole attribute is compared, so a stray hidden or directory bit would fail too. The mask
    // of 0 shows that a read-only file is found without being asked for.
    const int outcome = run_unprivileged([] {
        const std::vector<FILEFINDBUF> locked = find_entries("locked", 0);
        const std::vector<FILEFINDBUF> open = find_entries("open", 0);
        return locked.size() == 1 && locked[0].attrFile == (FILE_ARCHIVED | FILE_READONLY) && open.size() == 1 &&
               open[0].attrFile == FILE_ARCHIVED;
    });
    EXPECT_EQ(outcome, 0);
}

// A read-only mount of a directory of the same file system, as containers
// make them: each mount is asked what it allows, not each device.
TEST_F(Masks, ReadOnlyFollowsEachMountOfOneFileSystem)
{
    tree.file("c/sub/dir/inside");
    const std::string dir = tree.host("c/sub/dir");
    const int status = run_in_child([&dir] {
        // The child takes a mount namespace of its own and makes it private, so that nothing
        // reaches the host's mounts. Binding the directory onto itself makes it a mount point, and
        // only the second call can make that read-only, because a first bind ignores the flag.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return 2;
        // Gives 0xFFFF unless exactly one entry is found, a value that none of the comparisons
        // below accepts.
        auto attr_of = [](const char *pattern) {
            const std::vector<FILEFINDBUF> found = find_entries(pattern, 0);
            return found.size() == 1 ? USHORT{found[0].attrFile} : USHORT{0xFFFF};
        };
        // plain is asked before and after the file inside the read-only mount. Both have the same
        // device number, so an answer kept by device would be wrong for one of them.
        const bool agree = attr_of("plain") == FILE_ARCHIVED &&
                           attr_of("dir\\inside") == (FILE_ARCHIVED | FILE_READONLY) &&
                           attr_of("plain") == FILE_ARCHIVED;
        return agree ? 0 : 1;
    });
    // Checked ahead of the skip, since -1 is no code of the lambda and must count as a failure.
    ASSERT_NE(status, -1);
    if (status == 2) GTEST_SKIP() << "no right to make a mount namespace here";
    EXPECT_EQ(status, 0);
}

TEST_F(Masks, DotEntriesLeadBelowTheRootAndMatchLikeNames)
{
    // ".*" gives only the two dot entries, because .hid and .hdir need the hidden bit, which this
    // mask lacks.
    const WildCase cases[] = {
        {"*", {".", "..", "dir", "plain"}}, {".", {"."}}, {"..", {".."}}, {".*", {".", ".."}}, {"d*", {"dir"}},
    };
    for (const WildCase &c : cases)
        EXPECT_EQ(find_names(c.pattern, FILE_DIRECTORY), c.names) << c.pattern;
    // Both searches look at the root, once by name and once as the parent of \sub, and the root
    // has no dot entries.
    EXPECT_EQ(find_names("\\*", FILE_DIRECTORY), (Names{"sub"}));
    EXPECT_EQ(find_names("..\\*", FILE_DIRECTORY), (Names{"sub"}));
}

TEST_F(Find, TheDirectoryPartResolvesLikeAnyPath)
{
    tree.file("c/Sub/Deep/x.txt");
    tree.file("c/Sub/y.txt");
    tree.file("d/z.txt");
    // The start in c/Sub makes relative patterns differ from those that begin at the root. D was
    // not changed, so D:*.txt searches its root.
    map_drives("C=@/c;D=@/d", "c/Sub");
    const WildCase cases[] = {
        {"*.txt", {"y.txt"}}, // relative to the current directory
        {"deep\\*.txt", {"x.txt"}}, {"\\SUB\\DEEP\\*.*", {"x.txt"}}, {"C:/sub/deep/X.TXT", {"x.txt"}},
        {"D:*.txt", {"z.txt"}},     {"..\\sub\\*.txt", {"y.txt"}},
    };
    for (const WildCase &c : cases)
        EXPECT_EQ(find_names(c.pattern, 0), c.names) << c.pattern;
}

TEST_F(Find, ResultCodes)
{
    tree.file("c/file.txt");
    FILEFINDBUF entry;
    // A missing directory and a directory without a match have different codes, and a file used as
    // a directory counts as a missing path.
    const struct {
        const char *spec;
        USHORT rc;
    } cases[] = {
        {"*.txt", NO_ERROR},
        {"*.none", ERROR_NO_MORE_FILES},
        {"\\missing\\*.*", ERROR_PATH_NOT_FOUND},
        {"\\file.txt\\*.*", ERROR_PATH_NOT_FOUND},
        {"..\\*.*", ERROR_PATH_NOT_FOUND},
        {"Q:*.*", ERROR_INVALID_DRIVE},
    };
    for (const auto &c : cases) {
        // The handle and the count are both input and output, so each case needs new ones.
        HDIR hdir = HDIR_CREATE;
        USHORT count = 1;
        EXPECT_EQ(DosFindFirst(c.spec, &hdir, 0, &entry, sizeof entry, &count, 0), c.rc) << c.spec;
        if (c.rc == NO_ERROR) {
            EXPECT_EQ(DosFindClose(hdir), NO_ERROR);
        } else {
            // Nothing found: no handle made, and closing it anyway is harmless.
            EXPECT_EQ(hdir, HDIR_CREATE) << c.spec;
            EXPECT_EQ(DosFindClose(hdir), ERROR_INVALID_HANDLE) << c.spec;
        }
    }
}

class Handles : public Find {
protected:
    void SetUp() override
    {
        Find::SetUp();
        for (const char *name : {"a1", "a2", "a3", "b1", "b2"})
            tree.file(std::string("c/") + name);
    }

    // Steps one entry on. Any failure reads as <end>, a refused handle included, which the nested
    // search test uses after closing.
    static std::string next(HDIR hdir)
    {
        FILEFINDBUF entry;
        USHORT count = 1;
        if (DosFindNext(hdir, &entry, sizeof entry, &count) != NO_ERROR) return "<end>";
        return entry.achName;
    }

    // hdir is a copy that DosFindFirst may overwrite, so the handle is returned and the name found
    // goes out through the reference.
    static HDIR first(const char *spec, HDIR hdir, std::string &name)
    {
        FILEFINDBUF entry;
        USHORT count = 1;
        name = DosFindFirst(spec, &hdir, 0, &entry, sizeof entry, &count, 0) == NO_ERROR ? entry.achName : "<none>";
        return hdir;
    }
};

TEST_F(Handles, NestedSearchesKeepTheirOwnPlace)
{
    std::string name;
    // HDIR_CREATE asks for a new handle each time. The two must differ from each other and from
    // HDIR_SYSTEM, which is shared.
    const HDIR a = first("a*", HDIR_CREATE, name);
    EXPECT_EQ(name, "a1");
    const HDIR b = first("b*", HDIR_CREATE, name);
    EXPECT_EQ(name, "b1");
    EXPECT_NE(a, b);
    EXPECT_NE(a, HDIR_SYSTEM);
    EXPECT_NE(b, HDIR_SYSTEM);
    // The steps alternate, and b runs to its end before a does, so a place or an end state common
    // to both would show.
    EXPECT_EQ(next(a), "a2");
    EXPECT_EQ(next(b), "b2");
    EXPECT_EQ(next(b), "<end>");
    EXPECT_EQ(next(a), "a3");
    EXPECT_EQ(next(a), "<end>");
    EXPECT_EQ(DosFindClose(a), NO_ERROR);
    EXPECT_EQ(DosFindClose(b), NO_ERROR);
    // A closed handle is no longer known, for closing again as well as for stepping.
    EXPECT_EQ(DosFindClose(a), ERROR_INVALID_HANDLE);
    EXPECT_EQ(next(a), "<end>");
}

TEST_F(Handles, TheSystemHandleIsReusedByEachNewSearch)
{
    std::string name;
    EXPECT_EQ(first("a*", HDIR_SYSTEM, name), HDIR_SYSTEM);
    EXPECT_EQ(name, "a1");
    EXPECT_EQ(first("b*", HDIR_SYSTEM, name), HDIR_SYSTEM);
    EXPECT_EQ(name, "b1");
    // The second search replaced the first under the same handle, so the next name is b2 and not
    // a2.
    EXPECT_EQ(next(HDIR_SYSTEM), "b2");
    EXPECT_EQ(DosFindClose(HDIR_SYSTEM), NO_ERROR);
}

TEST_F(Handles, UnknownHandlesAreRefused)
{
    FILEFINDBUF entry;
    USHORT count = 1;
    EXPECT_EQ(DosFindNext(0x1234, &entry, sizeof entry, &count), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosFindClose(0x1234), ERROR_INVALID_HANDLE);
    // DosFindFirst takes a handle as input too, and a number that was never given out is refused
    // instead of being treated as a request for a new one.
    HDIR hdir = 0x1234;
    EXPECT_EQ(DosFindFirst("*", &hdir, 0, &entry, sizeof entry, &count, 0), ERROR_INVALID_HANDLE);
}

class Records : public Find {};

TEST_F(Records, ANameThatDoesNotFitTheRecordIsPassedOver)
{
    const std::string longName(200, 'l');
    for (const std::string &name : {std::string("a"), longName, std::string("m")})
        tree.file("c/" + name);

    // Leaves 50 bytes for the name and its terminator: enough for a and m, too few for the 200
    // letters between them.
    const USHORT small = NAME_OFFSET + 50;
    std::vector<char> record(small, '#');
    auto *entry = reinterpret_cast<PFILEFINDBUF>(record.data());
    HDIR hdir = HDIR_CREATE;
    USHORT count = 1;
    Names names;
    // The loop has to go on past the long name: were it an error, the search would stop after a.
    for (USHORT rc = DosFindFirst("*", &hdir, 0, entry, small, &count, 0); rc == NO_ERROR;
         rc = DosFindNext(hdir, entry, small, &count)) {
        names.emplace_back(entry->achName, entry->cchName);
        EXPECT_EQ(record.back(), '#'); // nothing written past the record
    }
    DosFindClose(hdir);
    EXPECT_EQ(names, (Names{"a", "m"}));
    // The same search with records of full size gives the long name, so it was the room that left
    // it out and not the name.
    EXPECT_EQ(find_names("*", 0), (Names{"a", longName, "m"}));
}

TEST_F(Records, SeveralEntriesArePackedBackToBack)
{
    for (const char *name : {"aa", "bbb", "c", "dddd"})
        tree.file(std::string("c/") + name);
    // The bytes a packed record takes: aa needs NAME_OFFSET + 3.
    auto size_of = [](const char *name) { return NAME_OFFSET + std::strlen(name) + 1; };
    // Room for the first two and part of the third.
    const USHORT room = static_cast<USHORT>(size_of("aa") + size_of("bbb") + 10);
    std::vector<char> buffer(room);
    auto *records = reinterpret_cast<PFILEFINDBUF>(buffer.data());

    // Walks the buffer as a caller has to, since records vary in length and cannot be indexed as
    // an array.
    auto names_in = [&](USHORT count) {
        Names names;
        size_t at = 0;
        for (USHORT k = 0; k < count; ++k) {
            const auto *entry = reinterpret_cast<const FILEFINDBUF *>(buffer.data() + at);
            names.emplace_back(entry->achName);
            // The next record begins right after this one's terminator, with no padding between
            // them.
            at += NAME_OFFSET + entry->cchName + 1;
        }
        return names;
    };

    HDIR hdir = HDIR_CREATE;
    // Goes in as the number wanted and comes back as the number stored: 10 are asked for and 2
    // fit.
    USHORT count = 10;
    ASSERT_EQ(DosFindFirst("*", &hdir, 0, records, room, &count, 0), NO_ERROR);
    EXPECT_EQ(names_in(count), (Names{"aa", "bbb"}));
    count = 10;
    // The entry that did not fit must not be lost: the search goes on with c. The two left need 2
    // * NAME_OFFSET + 8 bytes, and room is 2 * NAME_OFFSET + 17.
    ASSERT_EQ(DosFindNext(hdir, records, room, &count), NO_ERROR);
    EXPECT_EQ(names_in(count), (Names{"c", "dddd"}));
    count = 1;
    EXPECT_EQ(DosFindNext(hdir, records, room, &count), ERROR_NO_MORE_FILES);
    // At the end the count is set to 0, so a caller that reads only the count sees no entries.
    EXPECT_EQ(count, 0);
    DosFindClose(hdir);

    hdir = HDIR_CREATE;
    count = 3;
    // Serves only as room. Records are packed here too, so the second one does not begin at
    // wide[1]. Four files exist, and the count of 3 is what limits the result.
    FILEFINDBUF wide[3];
    ASSERT_EQ(DosFindFirst("*", &hdir, 0, wide, sizeof wide, &count, 0), NO_ERROR);
    EXPECT_EQ(count, 3); // as many as wanted
    DosFindClose(hdir);
}

TEST_F(Records, ARecordTooSmallForAnyNameIsRefused)
{
    tree.file("c/a");
    FILEFINDBUF entry;
    HDIR hdir = HDIR_CREATE;
    USHORT count = 1;
    // One byte after the fixed part holds only a terminator, while the shortest name needs two.
    // Passing over every name would look like an empty directory, so the call reports the buffer
    // instead.
    EXPECT_EQ(DosFindFirst("*", &hdir, 0, &entry, NAME_OFFSET + 1, &count, 0), ERROR_BUFFER_OVERFLOW);
    // The refusal comes without a handle, so the caller has nothing to close.
    EXPECT_EQ(hdir, HDIR_CREATE);
}

} // namespace
