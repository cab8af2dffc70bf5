#pragma once

#include "Platform/Descriptor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Folders reached without following any symbolic link, so that a folder swapped for a link
// on the way cannot redirect what is opened.
namespace NoLinkPath {

// An O_PATH descriptor of the folder at `path` (absolute). Fails with ELOOP or ENOTDIR when
// a component is a symbolic link, with errno set as the failing call left it. Uses openat2
// where the kernel has it, else walks component by component.
Descriptor openFolder(const std::string& path);
// The component-by-component walk alone (O_PATH | O_NOFOLLOW | O_DIRECTORY at each step).
Descriptor openFolderByComponents(const std::string& path);

// One openat2 call from `dirFd` (AT_FDCWD for an absolute path) that follows no symbolic
// link; `resolve` adds to that (RESOLVE_BENEATH, ...). Tried again when a rename raced the
// lookup or a signal came. A descriptor, or -1 with errno set.
int openat2WithoutLinks(int dirFd, const char* path, int flags, std::uint64_t resolve = 0);
// Whether openat2 failing with `error` means the call itself is out of reach: ENOSYS where
// the kernel lacks it, EPERM where a sandbox's seccomp filter refuses it.
bool openat2Unavailable(int error);
// The walk that stands in for openat2: from `dirFd`, one openat per component with
// O_NOFOLLOW, steps opened O_PATH, the last with `lastFlags` (which should hold O_NOFOLLOW
// and O_DIRECTORY). Empty and "." components are skipped; none at all opens `dirFd` again.
Descriptor openByComponents(int dirFd, std::string_view path, int lastFlags);

// `relative` (names joined by "/") below the folder open at `dirFd`, opened with `flags`
// without following any link and without leaving that folder: openat2 with RESOLVE_BENEATH,
// or the walk where openat2 is out of reach; a path longer than the kernel takes goes in
// pieces. Empty opens the folder itself again; a ".." fails with EXDEV. `flags` should hold
// O_NOFOLLOW.
Descriptor openBeneath(int dirFd, std::string_view relative, int flags);

// Where the kernel says an open descriptor lies (/proc/self/fd); nothing when it cannot
// tell. A folder removed since it was opened reads with " (deleted)" appended.
std::optional<std::string> kernelPath(int fd);

} // namespace NoLinkPath
