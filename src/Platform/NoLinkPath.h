#pragma once

#include "Platform/Descriptor.h"

#include <optional>
#include <string>

// Folders reached from "/" without following any symbolic link, so that a folder swapped
// for a link on the way cannot redirect what is opened.
namespace NoLinkPath {

// An O_PATH descriptor of the folder at `path` (absolute). Fails with ELOOP or ENOTDIR when
// a component is a symbolic link, with errno set as the failing call left it. Uses openat2
// where the kernel has it, else walks component by component.
Descriptor openFolder(const std::string& path);
// The component-by-component walk alone (O_PATH | O_NOFOLLOW | O_DIRECTORY at each step).
Descriptor openFolderByComponents(const std::string& path);

// Where the kernel says an open descriptor lies (/proc/self/fd); nothing when it cannot
// tell. A folder removed since it was opened reads with " (deleted)" appended.
std::optional<std::string> kernelPath(int fd);

} // namespace NoLinkPath
