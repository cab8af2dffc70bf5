#pragma once

#include <optional>
#include <string>
#include <vector>

// The process's arguments, the program's path first.
using LaunchArguments = std::vector<std::string>;

// The folder a window scans at once: the first argument after the program's path that does
// not begin with "-" and names an existing folder (links followed), as given. None when no
// argument qualifies; the others are skipped without a word.
std::optional<std::string> launchFolder(const LaunchArguments& arguments);
