// What the engine's tests share: files of a known date and size, drives
// mapped onto a tree, and a window standing in for the search dialog, with
// its status line and list box.
#pragma once

#include <string>
#include <vector>

#include "pmwin.h"
#include "temptree.h"

// A file last written at a local time, and a sparse file of a given size.
void dated_file(const TempTree &tree, const std::string &relative, const std::string &contents, int year, int month,
                int day, int hour, int minute, int second);
void sized_file(const TempTree &tree, const std::string &relative, long long size);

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
