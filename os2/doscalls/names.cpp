// Case-blind names, their shown form, and finding the name on disk for one
// path component.

#include "names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "dirfd.h"
#include "doscalls.h"

namespace doscalls {

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (fold(a[k]) != fold(b[k])) return false;
    return true;
}

bool name_before(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t k = 0; k < common; ++k) {
        const auto x = static_cast<unsigned char>(fold(a[k]));
        const auto y = static_cast<unsigned char>(fold(b[k]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

namespace {

// A function object, not a function, so that the algorithms given it
// inline the test: it runs for every byte of every name listed.
constexpr auto needs_stand_in = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '\\';
};

} // namespace

// Eight bytes at a time, since every name listed is tested: a byte below
// 0x20, a DEL or a backslash leaves its top bit in the word the tests make
// (each test is exact for whether any byte of the word is such a one).
bool plain_name(std::string_view name)
{
    constexpr uint64_t ONES = 0x0101010101010101, TOPS = 0x8080808080808080;
    auto below = [](uint64_t word, uint64_t limit) { return (word - ONES * limit) & ~word & TOPS; };
    auto stands_in = [&below](uint64_t word) {
        return below(word, 0x20) | below(word ^ (ONES * 0x7F), 1) | below(word ^ (ONES * '\\'), 1);
    };
    size_t k = 0;
    for (; k + 8 <= name.size(); k += 8) {
        uint64_t word;
        std::memcpy(&word, name.data() + k, 8);
        if (stands_in(word)) return false;
    }
    // The rest, made up to a word with a plain byte.
    uint64_t word = ONES * 'a';
    std::memcpy(&word, name.data() + k, name.size() - k);
    return stands_in(word) == 0;
}

std::string shown_name(std::string_view name)
{
    std::string shown(name);
    std::replace_if(shown.begin(), shown.end(), needs_stand_in, STAND_IN);
    return shown;
}

bool shows_as(std::string_view name, std::string_view shown)
{
    if (name.size() != shown.size()) return false;
    for (size_t k = 0; k < name.size(); ++k)
        if (shown[k] != (needs_stand_in(name[k]) ? STAND_IN : name[k])) return false;
    return true;
}

USHORT find_name(int dirfd, std::string_view name, std::string &onDisk)
{
    // Only a name holding the stand-in can be the shown form of another
    // entry; any other name is settled by looking it up.
    const std::string wanted(name);
    if (wanted.find(STAND_IN) == std::string::npos) {
        struct stat st;
        if (fstatat(dirfd, wanted.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            onDisk = wanted;
            return NO_ERROR;
        }
        if (errno != ENOENT) return dir_error(errno);
    }

    UniqueFd listing = open_listing(dirfd);
    if (!listing) return dir_error(errno);
    std::unique_ptr<DIR, int (*)(DIR *)> dir(fdopendir(listing.get()), closedir);
    if (!dir) return dir_error(errno);
    listing.release();
    std::vector<std::string> exact;
    std::vector<std::string> blind;
    bool blindStandIn = false;
    while (const dirent *entry = readdir(dir.get())) {
        const std::string_view candidate = entry->d_name;
        if (candidate == name || shows_as(candidate, name)) {
            exact.emplace_back(candidate);
        } else if (same_name(shown_name(candidate), name)) {
            blind.emplace_back(candidate);
            blindStandIn = blindStandIn || !plain_name(candidate);
        }
    }
    if (exact.size() > 1) return ERROR_INVALID_NAME;
    if (exact.size() == 1) {
        onDisk = exact.front();
        return NO_ERROR;
    }
    if (blind.empty()) return ERROR_FILE_NOT_FOUND;
    if (blind.size() > 1 && blindStandIn) return ERROR_INVALID_NAME;
    onDisk = *std::min_element(blind.begin(), blind.end(),
                               [](const std::string &a, const std::string &b) { return name_before(a, b); });
    return NO_ERROR;
}

} // namespace doscalls
