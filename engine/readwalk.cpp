// A directory's files with their text search read ahead. The window thread
// takes each entry from the directory search as the walk on one thread does,
// polling the queue before each; it opens each matching file and hands it to
// the workers, and lists the files in entry order as their results come in.
// When a poll dispatched something that may act on files, every file after
// the oldest one not yet listed goes back to the search, to be described
// and read afresh, and the oldest is read again: the list is the one the
// walk on one thread gives.

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "bounded.h"
#include "edition_traits.h"
#include "engine.h"
#include "ids.h"
#include "listline.h"
#include "readahead.h"
#include "state.h"
#include "walkfiles.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How far the reading runs ahead of the list: files, and entries handed out
// since the oldest file not listed, which the search must be able to give
// back (it keeps at least 256).
constexpr size_t AHEAD_FILES = 64;
constexpr size_t AHEAD_ENTRIES = 255;
// How long a wait for a result lasts before the queue is looked at again.
constexpr auto WAIT_SLICE = 5ms;
// The status line names the file the list waits for, and otherwise the
// file listed last a few times a second.
constexpr auto STATUS_EVERY = 100ms;

// A file handed to the workers and not yet listed.
struct Ahead {
    std::shared_ptr<ReadJob> job;
    size_t handed;  // which entry of the directory search, from 0
    FILEFINDBUF entry;
    std::string path;
    bool named = false;  // the status line names it
};

class FilesAhead {
public:
    FilesAhead(const char *pat, HWND hwnd, USHORT idList) : pat_(pat), hwnd_(hwnd), idList_(idList) {}
    ULONG run(bool &unlisted);

private:
    bool wanted() const { return !pattern || pmatch(pat_, sbuf.achName); }
    bool room() const
    {
        return files_.size() < AHEAD_FILES && (files_.empty() || handed_ - files_.front().handed < AHEAD_ENTRIES);
    }
    void next_entry();
    void hand_over(size_t handed);
    std::shared_ptr<ReadJob> submit_newest();
    bool poll();
    void start_again();
    // Lists the oldest file once its result is in; false while it is not.
    bool list_oldest(std::chrono::milliseconds wait);
    void show_status(const char *path);
    void name_awaited();

    const char *pat_;
    HWND hwnd_;
    USHORT idList_;
    HDIR hdir_ = HDIR_CREATE;
    USHORT rc_ = NO_ERROR;
    bool current_ = false;    // sbuf holds an entry handed out, not yet looked at
    bool exhausted_ = false;  // the search has no more entries
    size_t handed_ = 0;       // entries the search handed out
    std::deque<Ahead> files_;
    std::shared_ptr<const SharedDir> dir_;  // the search's directory, for the workers
    ULONG listed_ = 0;
    Clock::time_point shown_{};
};

void FilesAhead::next_entry()
{
    USHORT found = 1;
    rc_ = handed_ == 0 ? DosFindFirst(pattern ? "*.*" : pat_, &hdir_, MASK_FILES, &sbuf, sizeof sbuf, &found, 0)
                       : DosFindNext(hdir_, &sbuf, sizeof sbuf, &found);
    current_ = rc_ == NO_ERROR;
    exhausted_ = !current_;
    if (current_) ++handed_;
}

// The entry in sbuf, the newest the search handed out, to the workers,
// who open it from the search's directory.
void FilesAhead::hand_over(size_t handed)
{
    static char path[CCHLINE];
    file_path(path, sizeof path, sbuf.achName);
    files_.push_back(Ahead{submit_newest(), handed, sbuf, path});
}

std::shared_ptr<ReadJob> FilesAhead::submit_newest()
{
    if (!dir_) dir_ = std::make_shared<const SharedDir>(os2_find_dir(hdir_));
    FOUNDFILE file{};
    // A name the layer cannot hand over is one no worker can open.
    if (os2_find_last(hdir_, &file) != NO_ERROR) file.achName[0] = '\0';
    return readahead_submit(dir_, file);
}

// One poll of the queue, as the walk makes before each entry. False when
// the search ends here.
bool FilesAhead::poll()
{
    dispatched_input = false;
    pgmabort = static_cast<SHORT>(chk_msgq());
    if (pgmabort != 0) return false;
    if (dispatched_input) start_again();
    return true;
}

// What was read before an action may be stale: the oldest file not listed
// keeps its entry, as the walk on one thread would have taken it already,
// and is read again; every later entry goes back to the search.
void FilesAhead::start_again()
{
    readahead_discard();
    if (files_.empty()) return;
    Ahead oldest = files_.front();
    files_.clear();
    // The window of files ahead is kept within what the search remembers.
    const size_t back = handed_ - 1 - oldest.handed;
    os2_find_unget(hdir_, static_cast<USHORT>(back));
    handed_ -= back;
    current_ = false;
    exhausted_ = false;
    oldest.job = submit_newest();
    files_.push_back(std::move(oldest));
}

void FilesAhead::show_status(const char *path)
{
    shown_ = Clock::now();
    textfmt_path(szResponse, sizeof szResponse, "Searching %s         ", path);
    WinSetDlgItemText(hwnd_, IDD_STATUS, szResponse);
}

// A file that keeps the list waiting is the one being searched.
void FilesAhead::name_awaited()
{
    Ahead &awaited = files_.front();
    if (awaited.named) return;
    awaited.named = true;
    show_status(awaited.path.c_str());
}

bool FilesAhead::list_oldest(std::chrono::milliseconds wait)
{
    if (!readahead_wait(*files_.front().job, wait)) return false;
    const Ahead file = std::move(files_.front());
    files_.pop_front();
    const ScanResult &result = file.job->result;
    if (!file.named && Clock::now() - shown_ >= STATUS_EVERY) show_status(file.path.c_str());
    if (result.block < 1) return true;
    if constexpr (edition::found_text_lines) {
        char line[CCHFOUNDLINE + 1];
        for (size_t at = 0; at < result.lines.size(); at += CCHFOUNDLINE) {
            result.lines.copy(line, CCHFOUNDLINE, at);
            line[CCHFOUNDLINE] = '\0';
            WinSendDlgItemMsg(hwnd_, idList_, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(line));
        }
    }
    const USHORT listed = list_file(hwnd_, idList_, file.path.c_str(), file.entry);
    if (listed != PFILE_LISTFULL) {
        listed_ += listed;
    } else if constexpr (edition::stops_when_list_full) {
        pgmabort = ABORT_LISTFULL;
    } else {
        ++listed_;
    }
    return true;
}

ULONG FilesAhead::run(bool &unlisted)
{
    pgmabort = static_cast<SHORT>(chk_msgq());
    if (pgmabort != 0) return 0;
    next_entry();
    while (pgmabort == 0) {
        // Entries given back are taken again, each polled before it is used.
        if (!current_ && !exhausted_) {
            next_entry();
            continue;
        }
        if (current_ && room()) {
            if (!poll()) break;
            if (!current_) continue;
            if (wanted()) hand_over(handed_ - 1);
            next_entry();
            while (!files_.empty() && pgmabort == 0 && list_oldest(0ms)) {
            }
            continue;
        }
        if (files_.empty()) break;
        if (list_oldest(0ms)) continue;
        name_awaited();
        if (list_oldest(WAIT_SLICE)) continue;
        // A long file keeps the window painting and the user able to stop.
        if (!poll()) break;
    }
    readahead_discard();
    DosFindClose(hdir_);
    unlisted = rc_ == ERROR_NOT_ENOUGH_MEMORY;
    return listed_;
}

} // namespace

ULONG schfile_ahead(const char *pat, HWND hwnd, USHORT idList, bool &unlisted)
{
    FilesAhead files(pat, hwnd, idList);
    return files.run(unlisted);
}
