// Host names of giveable segments: one shared-memory object name per
// selector that a process holds, "pmseg.<pid>.<start>.<selector>" in the
// host's shared-memory directory, so that a process finds a segment given to
// it from the selector alone and a name outlives no process.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "os2def.h"

// A process as the names tell it: its pid and its start time, so that a
// later process with the same pid is another process.
struct SegmentOwner {
    pid_t pid;
    unsigned long long start;
};

// The start time of a live process; nothing when there is no such process.
std::optional<unsigned long long> process_start(pid_t pid);
// This process, asked again after a fork.
SegmentOwner this_process();
// The host path of the name of owner's selector sel.
std::string segment_path(const SegmentOwner &owner, USHORT sel);
// The owner and selector a directory entry names; nothing for any other name.
std::optional<std::pair<SegmentOwner, USHORT>> parse_segment_name(const char *name);
// Removes this user's names whose process is gone (or whose pid now is
// another process's).
void sweep_dead_segments();
// Removes every name that owner holds (at exit: those given to it and never
// taken up as well).
void remove_segment_names(const SegmentOwner &owner);
