#pragma once

#include "Platform/ScannedItem.h"

#include <optional>
#include <string>

// The folder at `path` as a scan of it records it: opened following links, as the scanner
// opens the folder it is given, and named where the kernel says it lies.
std::optional<ScannedFolder> scannedFolderAt(const std::string& path);
