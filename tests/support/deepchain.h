// A chain of directories too deep for a host path (longer than PATH_MAX),
// made and removed by descriptors, since whole host paths fail there.
#pragma once

#include <string>
#include <vector>

class DeepChain {
public:
    // dirs below root, each one inside the one before.
    DeepChain(const std::string &root, const std::vector<std::string> &dirs);
    ~DeepChain();
    DeepChain(const DeepChain &) = delete;
    DeepChain &operator=(const DeepChain &) = delete;

    // 24 names of 200 bytes each: together longer than PATH_MAX.
    static std::vector<std::string> long_names();
    // The drive path of the deepest directory below a drive's root.
    static std::string drive_path(const std::string &drive, const std::vector<std::string> &dirs);

    // A file in the deepest directory.
    bool file(const std::string &name, const std::string &contents);
    bool exists(const std::string &name) const;

private:
    std::vector<std::string> dirs_;
    std::vector<int> fds_;
    std::vector<std::string> files_;
};
