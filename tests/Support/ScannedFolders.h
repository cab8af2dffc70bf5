#pragma once

#include "Platform/ScannedItem.h"

#include <optional>
#include <string>
#include <string_view>

// The folder at `path` as a scan of it records it: opened following links, as the scanner
// opens the folder it is given, and named where the kernel says it lies.
std::optional<ScannedFolder> scannedFolderAt(const std::string& path);

// What a scan of `scanned` made now would record of the item at `relative` (names joined by
// "/"): the folders on its way and the item as they are now, and in `scanned` the crossings
// met on the way. A step that cannot be read is recorded as inode 0, so that a reach meets
// the same failure there.
ScanRecord recordedNow(ScannedFolder& scanned, std::string_view relative);

// The item at `relative` reached from `scanned` as a move confirmed now holds it, recorded
// as a scan made now would record it.
ScannedItem::Reached reachedNow(ScannedFolder scanned, std::string_view relative);
