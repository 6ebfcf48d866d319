// One search of the find calls: the entries of one directory that match a
// pattern and an attribute mask, in name order. Layer-internal.
#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doscalls.h"
#include "resolve.h"

namespace doscalls {

class Listing {
public:
    // Reads the directory's names; NO_ERROR, ERROR_ACCESS_DENIED (also for a
    // pseudo file system), ERROR_PATH_NOT_FOUND or ERROR_NOT_ENOUGH_MEMORY.
    USHORT open(const Place &dir, std::string_view pattern, USHORT mask);

    // The next entry that is still on disk and wanted, or nullptr at the end.
    // It stays the next one until pop().
    const FILEFINDBUF *next();
    void pop();

private:
    struct Candidate {
        std::string name;
        unsigned char type;  // d_type of readdir, DT_UNKNOWN when it gave none
        bool dots;           // "." or ".."
    };

    bool describe(const Candidate &candidate, FILEFINDBUF &entry) const;
    void collect(DIR *dir, std::string_view pattern, bool atRoot);

    std::unique_ptr<DIR, int (*)(DIR *)> dir_{nullptr, closedir};
    std::string host_;
    dev_t device_ = 0;
    USHORT mask_ = 0;
    std::vector<Candidate> candidates_;
    size_t index_ = 0;
    bool ready_ = false;  // entry_ holds candidates_[index_]
    FILEFINDBUF entry_{};
};

}  // namespace doscalls
