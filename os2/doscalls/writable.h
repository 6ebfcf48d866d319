// Whether the user may write a listed file. Asking the kernel costs a look-up
// of the name for every entry; where the file's status already gives the
// kernel's answer, that is used instead. Layer-internal.
#pragma once

#include <sys/stat.h>
#include <sys/vfs.h>

namespace doscalls {

class WriteTest {
public:
    WriteTest() = default;
    // Learns once what the directory's file system allows.
    explicit WriteTest(const struct statfs &fs);

    // st is the file's status (links followed), immutable its attribute.
    bool writable(int dirfd, const char *name, const struct stat &st, bool immutable) const;

private:
    bool readOnly_ = false;  // mounted read-only
    bool local_ = false;     // permissions are decided here, not by a server
    bool overrides_ = false; // the user may write whatever the permissions say
    uid_t user_ = 0;
};

} // namespace doscalls
