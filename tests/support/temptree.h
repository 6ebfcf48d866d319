// What the tests share: a tree of files made in a fresh temporary
// directory, and local times fixed to UTC whatever the machine's zone.
#pragma once

#include <string>

// A temporary directory, removed with everything in it at the end. Every
// directory in it can be passed through by every user.
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree &) = delete;
    TempTree &operator=(const TempTree &) = delete;

    const std::string &root() const { return root_; }
    std::string host(const std::string &relative) const { return root_ + "/" + relative; }

    void dir(const std::string &relative) const;
    // Parent directories are made as needed.
    void file(const std::string &relative, const std::string &contents = "") const;
    // Last write and last access at a local time.
    void touch(const std::string &relative, int year, int month, int day, int hour, int minute, int second) const;
    void link(const std::string &target, const std::string &relative) const;
    void fifo(const std::string &relative) const;
    void socket(const std::string &relative) const;
    std::string read(const std::string &relative) const;

private:
    std::string root_;
};
