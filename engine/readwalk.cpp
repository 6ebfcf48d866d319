// A directory's files read ahead. The window thread takes each name from the
// directory search and hands it to the workers, who describe and read it;
// it lists the files in the search's order as their results come in. When a
// poll of the queue dispatched something that may act on files, every file
// not yet listed is handed over again, to be described and read afresh
// after it: the list is the one the walk on one thread gives had the user
// acted just before the oldest of them.

#include <chrono>
#include <deque>
#include <memory>
#include <new>

#include "bounded.h"
#include "edition_traits.h"
#include "engine.h"
#include "ids.h"
#include "listline.h"
#include "queue_poll.h"
#include "readahead.h"
#include "state.h"
#include "walkfiles.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How far the workers run ahead of the list, in files.
constexpr size_t AHEAD_FILES = 1024;
// How often the queue is looked at while names are handed over: often
// enough that the window answers at once, seldom enough to cost nothing.
constexpr auto POLL_EVERY = 2ms;
// How long a wait for a result lasts before the queue is looked at again.
constexpr auto WAIT_SLICE = 5ms;
// The status line names the file the list waits for, and otherwise the
// file listed last a few times a second.
constexpr auto STATUS_EVERY = 100ms;

// A name handed to the workers and not yet listed.
struct Ahead {
    std::shared_ptr<ReadJob> job;
    bool named = false; // the status line names it
};

class FilesAhead {
public:
    FilesAhead(const char *pat, HWND hwnd, USHORT idList) : pat_(pat), hwnd_(hwnd), idList_(idList) {}
    ULONG run(bool &unlisted);

private:
    void walk();
    bool wanted() const { return !pattern || pmatch(pat_, name_.achName); }
    void first_name();
    void next_name();
    void feed();
    bool poll();
    void start_again();
    // Lists the oldest file once its result is in; false while it is not.
    bool list_oldest(std::chrono::milliseconds wait);
    void list_ready();
    void show_status(const FILEFINDBUF &entry);
    void name_awaited();

    const char *pat_;
    HWND hwnd_;
    USHORT idList_;
    HDIR hdir_ = HDIR_CREATE;
    USHORT rc_ = NO_ERROR;
    bool current_ = false; // name_ and file_ hold a name not yet handed over
    FILEFINDBUF name_{};
    FOUNDFILE file_{};
    std::shared_ptr<const SharedDir> dir_;
    std::deque<Ahead> files_;
    size_t queued_ = 0; // the oldest files_ that the workers have
    ULONG listed_ = 0;
    Clock::time_point polled_{};
    Clock::time_point shown_{};
};

void FilesAhead::first_name()
{
    rc_ = os2_find_first_name(pattern ? "*.*" : pat_, &hdir_, MASK_FILES, &name_, &file_);
    current_ = rc_ == NO_ERROR;
    if (!current_) return;
    FOUNDDIR *shared = os2_find_share(hdir_);
    if (shared == nullptr) {
        // Nothing can be read ahead of a directory shared with no one.
        rc_ = ERROR_NOT_ENOUGH_MEMORY;
        current_ = false;
        return;
    }
    dir_ = std::make_shared<const SharedDir>(shared);
}

void FilesAhead::next_name()
{
    rc_ = os2_find_next_name(hdir_, &name_, &file_);
    current_ = rc_ == NO_ERROR;
}

// The workers take the files in order, as many as they have room for.
void FilesAhead::feed()
{
    while (queued_ < files_.size() && readahead_submit(files_[queued_].job))
        ++queued_;
}

// One poll of the queue. False when the search ends here.
bool FilesAhead::poll()
{
    polled_ = Clock::now();
    dispatched_input = false;
    pgmabort = static_cast<SHORT>(chk_msgq());
    if (pgmabort != 0) return false;
    if (dispatched_input) start_again();
    return true;
}

// What was described and read before an action may be stale: every file not
// yet listed is handed over afresh.
void FilesAhead::start_again()
{
    readahead_discard();
    for (Ahead &file : files_)
        file.job = readahead_job(dir_, file.job->entry, file.job->file);
    queued_ = 0;
    feed();
}

void FilesAhead::show_status(const FILEFINDBUF &entry)
{
    static char path[CCHLINE];
    shown_ = Clock::now();
    file_path(path, sizeof path, entry.achName);
    textfmt_path(szResponse, sizeof szResponse, "Searching %s         ", path);
    WinSetDlgItemText(hwnd_, IDD_STATUS, szResponse);
}

// A file that keeps the list waiting is the one being searched.
void FilesAhead::name_awaited()
{
    Ahead &awaited = files_.front();
    if (awaited.named) return;
    awaited.named = true;
    show_status(awaited.job->entry);
}

bool FilesAhead::list_oldest(std::chrono::milliseconds wait)
{
    if (queued_ == 0 || !readahead_wait(*files_.front().job, wait)) return false;
    const Ahead file = std::move(files_.front());
    files_.pop_front();
    --queued_;
    const ReadJob &job = *file.job;
    const FILEFINDBUF &entry = job.found;
    if (job.out_of_memory) {
        // Lines that memory cannot keep end the search as a full list does.
        pgmabort = ABORT_LISTFULL;
        return true;
    }
    if (!file.named && Clock::now() - shown_ >= STATUS_EVERY) show_status(job.entry);
    if (!job.described || job.result.block < 1) return true;
    if constexpr (edition.found_text_lines) {
        char line[CCHFOUNDLINE + 1];
        for (size_t at = 0; at < job.result.lines.size(); at += CCHFOUNDLINE) {
            job.result.lines.copy(line, CCHFOUNDLINE, at);
            line[CCHFOUNDLINE] = '\0';
            WinSendDlgItemMsg(hwnd_, idList_, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(line));
        }
    }
    static char path[CCHLINE];
    file_path(path, sizeof path, entry.achName);
    const USHORT listed = list_line(hwnd_, idList_, path, entry);
    if (listed != PFILE_LISTFULL) {
        // An action on this line later reaches this very file, or none.
        os2_note_found_as(path, dir_->get(), &job.foundFile);
        listed_ += listed;
    } else if constexpr (edition.stops_when_list_full) {
        pgmabort = ABORT_LISTFULL;
    } else {
        ++listed_;
    }
    return true;
}

void FilesAhead::list_ready()
{
    while (!files_.empty() && pgmabort == 0 && list_oldest(0ms)) {
    }
}

ULONG FilesAhead::run(bool &unlisted)
{
    if (!poll()) return 0;
    try {
        walk();
    } catch (const std::bad_alloc &) {
        // A file that cannot be handed over cannot be listed: the search
        // ends as when the list cannot store a line.
        pgmabort = ABORT_LISTFULL;
    }
    readahead_discard();
    DosFindClose(hdir_);
    unlisted = rc_ == ERROR_NOT_ENOUGH_MEMORY;
    return listed_;
}

void FilesAhead::walk()
{
    first_name();
    while (pgmabort == 0) {
        if (current_ && files_.size() < AHEAD_FILES) {
            if (Clock::now() - polled_ >= POLL_EVERY && !poll()) break;
            if (wanted()) files_.push_back(Ahead{readahead_job(dir_, name_, file_)});
            next_name();
            feed();
            list_ready();
            continue;
        }
        feed();
        if (files_.empty()) break;
        if (list_oldest(0ms)) continue;
        name_awaited();
        if (list_oldest(WAIT_SLICE)) continue;
        // A long file keeps the window painting and the user able to stop.
        if (!poll()) break;
    }
}

} // namespace

ULONG schfile_ahead(const char *pat, HWND hwnd, USHORT idList, bool &unlisted)
{
    FilesAhead files(pat, hwnd, idList);
    return files.run(unlisted);
}
