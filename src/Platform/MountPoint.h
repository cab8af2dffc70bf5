#pragma once

#include <optional>

// Whether the folder open at `folder` (O_PATH will do) is a mount point: the root of another
// file system, or of a bind mount of a folder of the same one, whose device number is its
// parent's. Nothing, with errno set, when the kernel cannot tell.
std::optional<bool> isMountPoint(int folder);
