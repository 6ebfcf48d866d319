// What the engine's tests share: a tree of files made in a temporary
// directory and mapped to drives, and a window standing in for the search
// dialog, with its status line and list box.
#pragma once

#include <string>
#include <vector>

#include "pmwin.h"

// A temporary directory, removed with everything in it at the end.
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree &) = delete;
    TempTree &operator=(const TempTree &) = delete;

    const std::string &root() const { return root_; }
    std::string host(const std::string &relative) const { return root_ + "/" + relative; }

    void dir(const std::string &relative) const;
    // Writes a file, last written at the given local time (year, month, day, hour, minute, second).
    void file(const std::string &relative, const std::string &contents = "", int year = 2001, int month = 2,
              int day = 3, int hour = 4, int minute = 5, int second = 6) const;
    void touch(const std::string &relative, int year, int month, int day, int hour, int minute, int second) const;
    void sized(const std::string &relative, long long size) const;
    void link(const std::string &target, const std::string &relative) const;
    void fifo(const std::string &relative) const;

private:
    std::string root_;
};

// Points drive letters at host directories, e.g. "C=/tmp/x/c;D=/tmp/x/d",
// and makes the layer read the map afresh; the working directory decides the
// current drive.
void map_drives(const std::string &map, const std::string &cwd);

// A top-level window with the status line (60) and the list box (110).
class SearchWindow {
public:
    explicit SearchWindow(ULONG listStyle = 0);
    ~SearchWindow();
    SearchWindow(const SearchWindow &) = delete;
    SearchWindow &operator=(const SearchWindow &) = delete;

    HWND hwnd() const { return hwnd_; }
    HWND status() const;
    std::vector<std::string> lines() const;
    std::string status_text() const;
    // The commands the window's procedure saw.
    static std::vector<USHORT> &commands();

private:
    HWND hwnd_;
};

// Message boxes shown since the last call, as their texts.
std::vector<std::string> take_messages();

// The path of a hit line: what follows the date, time and size columns.
std::string path_of(const std::string &line);

// Drops whatever is queued, so one test's messages never reach the next.
void drain_queue();
