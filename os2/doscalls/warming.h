// Warming the directories a walk is about to enter. While a walk asks for
// it, a directory the find calls had to wait for the disk to read has its
// subdirectories read on other threads, and their entries' status asked
// (in a text search, the first bytes of the files it will read), so that the
// walk, which reads them itself, finds them in memory. Where
// the tree is in memory already, nothing is warmed: the threads would only
// contend with the walk. What the walk lists never depends on it.
// Layer-internal.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace doscalls {

// Whether reading a directory of `entries` names in `ns` waited for the
// disk: names in memory come at well under half a microsecond each.
bool waited_for_disk(long long ns, size_t entries);
long long monotonic_ns();

// The directory open at `dir` was read: its subdirectories `names`, which
// the walk may enter, are read ahead.
void warm_below(int dir, const std::vector<std::string_view> &names);

} // namespace doscalls
