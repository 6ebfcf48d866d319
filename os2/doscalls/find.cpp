// Directory search: DosFindFirst, DosFindNext and DosFindClose over a table
// of open searches, one listing per handle, so that nested searches never
// disturb each other.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "describe.h"
#include "doscalls.h"
#include "listing.h"

namespace {

constexpr size_t NAME_OFFSET = offsetof(FILEFINDBUF, achName);

std::map<HDIR, std::unique_ptr<doscalls::Listing>> &searches()
{
    static std::map<HDIR, std::unique_ptr<doscalls::Listing>> open;
    return open;
}

// Lowest free handle above the system one; 0 when every one is taken.
HDIR free_handle()
{
    HDIR candidate = HDIR_SYSTEM + 1;
    for (const auto &[handle, listing] : searches()) {
        if (handle < candidate) continue;
        if (handle > candidate) break;
        ++candidate;
    }
    return candidate == HDIR_CREATE ? 0 : candidate;
}

// Packs entries back to back, as many as wanted and fit. An entry whose name
// could never fit the caller's record is passed over, so no name is cut.
// Memory that fails before the first entry is the caller's failure; after
// it, the entries packed are returned and the one that failed stays next.
USHORT fill(doscalls::Listing &listing, PFILEFINDBUF pfindbuf, USHORT cbBuf, USHORT wanted)
{
    auto *out = reinterpret_cast<char *>(pfindbuf);
    size_t used = 0;
    USHORT returned = 0;
    while (returned < wanted) {
        try {
            const FILEFINDBUF *entry = listing.next();
            if (entry == nullptr) break;
            const size_t size = NAME_OFFSET + entry->cchName + 1;
            if (size > cbBuf) {
                listing.skip();
                continue;
            }
            if (used + size > cbBuf) break;
            std::memcpy(out + used, entry, size);
            listing.pop();
            used += size;
            ++returned;
        } catch (const std::bad_alloc &) {
            if (returned == 0) throw;
            break;
        }
    }
    return returned;
}

bool valid_request(PFILEFINDBUF pfindbuf, PUSHORT pcSearch)
{
    return pfindbuf != nullptr && pcSearch != nullptr && *pcSearch != 0;
}

} // namespace

// Opens the listing of a search; the handle it is to take into *phdir.
static USHORT open_search(PCSZ pszFSpec, PHDIR phdir, USHORT usAttribute, std::unique_ptr<doscalls::Listing> &listing)
{
    HDIR handle = *phdir;
    if (handle == HDIR_CREATE) {
        handle = free_handle();
        if (handle == 0) return ERROR_NO_MORE_SEARCH_HANDLES;
    } else if (handle == HDIR_SYSTEM || searches().count(handle) != 0) {
        // A handle given again starts its search afresh.
        searches().erase(handle);
    } else {
        return ERROR_INVALID_HANDLE;
    }

    const doscalls::DrivePath path = doscalls::parse_drive_path(pszFSpec);
    const bool named = !path.trailing && !path.parts.empty();
    doscalls::Place dir;
    if (USHORT rc = doscalls::resolve_dir(path, path.parts.size() - (named ? 1 : 0), dir); rc != NO_ERROR) return rc;

    listing = std::make_unique<doscalls::Listing>();
    if (USHORT rc = listing->open(dir, named ? path.parts.back() : "", usAttribute); rc != NO_ERROR) return rc;
    *phdir = handle;
    return NO_ERROR;
}

static USHORT find_first(PCSZ pszFSpec, PHDIR phdir, USHORT usAttribute, PFILEFINDBUF pfindbuf, USHORT cbBuf,
                         PUSHORT pcSearch)
{
    if (pszFSpec == nullptr || phdir == nullptr || !valid_request(pfindbuf, pcSearch)) return ERROR_INVALID_PARAMETER;
    if (cbBuf < NAME_OFFSET + 2) return ERROR_BUFFER_OVERFLOW;
    HDIR handle = *phdir;
    std::unique_ptr<doscalls::Listing> listing;
    if (USHORT rc = open_search(pszFSpec, &handle, usAttribute, listing); rc != NO_ERROR) return rc;
    const USHORT returned = fill(*listing, pfindbuf, cbBuf, *pcSearch);
    *pcSearch = returned;
    if (returned == 0) return ERROR_NO_MORE_FILES;
    searches()[handle] = std::move(listing);
    *phdir = handle;
    return NO_ERROR;
}

static USHORT find_first_name(PCSZ pszFSpec, PHDIR phdir, USHORT usAttribute, PFILEFINDBUF pentry, FOUNDFILE *pfile)
{
    if (pszFSpec == nullptr || phdir == nullptr || pentry == nullptr || pfile == nullptr)
        return ERROR_INVALID_PARAMETER;
    HDIR handle = *phdir;
    std::unique_ptr<doscalls::Listing> listing;
    if (USHORT rc = open_search(pszFSpec, &handle, usAttribute, listing); rc != NO_ERROR) return rc;
    if (!listing->next_name(*pentry, *pfile)) return ERROR_NO_MORE_FILES;
    searches()[handle] = std::move(listing);
    *phdir = handle;
    return NO_ERROR;
}

// A directory's names are read whole, so a directory too large for the
// memory left fails alone, as ERROR_NOT_ENOUGH_MEMORY, and the caller goes on.
USHORT DosFindFirst(PCSZ pszFSpec, PHDIR phdir, USHORT usAttribute, PFILEFINDBUF pfindbuf, USHORT cbBuf,
                    PUSHORT pcSearch, ULONG)
{
    try {
        return find_first(pszFSpec, phdir, usAttribute, pfindbuf, cbBuf, pcSearch);
    } catch (const std::bad_alloc &) {
        if (pcSearch != nullptr) *pcSearch = 0;
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

USHORT os2_find_first_name(PCSZ pszFSpec, PHDIR phdir, USHORT usAttribute, PFILEFINDBUF pentry, FOUNDFILE *pfile)
{
    try {
        return find_first_name(pszFSpec, phdir, usAttribute, pentry, pfile);
    } catch (const std::bad_alloc &) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

USHORT DosFindNext(HDIR hdir, PFILEFINDBUF pfindbuf, USHORT cbBuf, PUSHORT pcSearch)
{
    auto found = searches().find(hdir);
    if (found == searches().end()) return ERROR_INVALID_HANDLE;
    if (!valid_request(pfindbuf, pcSearch)) return ERROR_INVALID_PARAMETER;
    try {
        *pcSearch = fill(*found->second, pfindbuf, cbBuf, *pcSearch);
    } catch (const std::bad_alloc &) {
        // The search stays open: the entry that failed is the next one still.
        *pcSearch = 0;
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    return *pcSearch == 0 ? ERROR_NO_MORE_FILES : NO_ERROR;
}

doscalls::Handed doscalls::handed_out(USHORT drive, const Components &dirs, std::string_view shown)
{
    for (const auto &[handle, listing] : searches()) {
        if (listing->place().drive != drive || listing->place().dirs != dirs) continue;
        if (const Listing::HandedOut *entry = listing->recall(shown)) return {listing.get(), entry};
    }
    return {};
}

doscalls::UniqueFd doscalls::listed_dir(USHORT drive, const Components &dirs)
{
    for (const auto &[handle, listing] : searches()) {
        if (listing->dir_fd() >= 0 && listing->place().drive == drive && listing->place().dirs == dirs)
            return UniqueFd(openat(listing->dir_fd(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return UniqueFd();
}

USHORT os2_find_next_name(HDIR hdir, PFILEFINDBUF pentry, FOUNDFILE *pfile)
{
    const auto found = searches().find(hdir);
    if (found == searches().end()) return ERROR_INVALID_HANDLE;
    if (pentry == nullptr || pfile == nullptr) return ERROR_INVALID_PARAMETER;
    return found->second->next_name(*pentry, *pfile) ? NO_ERROR : ERROR_NO_MORE_FILES;
}

FOUNDDIR *os2_find_share(HDIR hdir)
{
    const auto found = searches().find(hdir);
    if (found == searches().end()) return nullptr;
    try {
        return found->second->share().release();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void os2_find_unshare(FOUNDDIR *pdir) { delete pdir; }

int os2_open_described(const FOUNDDIR *pdir, FOUNDFILE *pfile, PFILEFINDBUF pentry)
{
    if (pdir == nullptr || pfile == nullptr || pentry == nullptr) return -1;
    return doscalls::open_described(*pdir, *pfile, *pentry);
}

USHORT DosFindClose(HDIR hdir) { return searches().erase(hdir) != 0 ? NO_ERROR : ERROR_INVALID_HANDLE; }
