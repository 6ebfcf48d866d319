// Kernel pseudo file systems (proc, sysfs, cgroup and the like): their
// directories hold no user files, and reading some of their entries blocks
// or never ends, so the layer neither enters nor lists them. Layer-internal.
#pragma once

#include <sys/vfs.h>

#include <string>

namespace doscalls {

bool on_pseudo_fs(const std::string &hostPath);
bool on_pseudo_fs(int fd);
bool pseudo_fs(const struct statfs &fs);

} // namespace doscalls
