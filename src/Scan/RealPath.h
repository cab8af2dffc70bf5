#pragma once

#include <string>

// The path of a file-system object with every symbolic link resolved.

// `path` through realpath(3); its standardised form when it cannot be resolved.
std::string realPathOf(const std::string& path);

// The folder open at `fd`, as the kernel names it; checked against the descriptor, so a
// link swapped meanwhile cannot pass for it. `path`, the one it was opened by, resolved
// as above when the kernel's name cannot be had or does not hold.
std::string realPathOf(int fd, const std::string& path);
