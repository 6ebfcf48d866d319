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

    // A file in the deepest directory.
    bool file(const std::string &name, const std::string &contents);
    bool exists(const std::string &name) const;

private:
    std::vector<std::string> dirs_;
    std::vector<int> fds_;
    std::vector<std::string> files_;
};
