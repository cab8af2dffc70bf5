#pragma once

#include "Platform/TrashMove.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

// Helpers of the Trash move tests: moves that run at once on this thread, and a look at
// what a Trash folder holds.
namespace TrashMoveTesting {

// The item at `path` (absolute, below `scannedFolder`) as a move confirmed now holds it,
// reached from `scannedFolder` as a scan of it made now records it; the whole disk by
// default, with the way to the item's folder taken as it is now. An item that cannot be
// reached keeps its way and record alone, so that the move meets the same failure.
ScannedItem confirm(const std::string& path, const std::string& scannedFolder = "/");

// Confirms and moves at once, every location allowed; `seen` receives the location judged.
TrashMove::Outcome moveNow(const std::string& path, std::string* seen = nullptr, const TrashMove::Hooks& hooks = {});

// The entries of a folder, sorted; empty when it cannot be read.
std::vector<std::string> entries(const std::string& folder);
std::optional<std::string> contents(const std::string& path);

// A record's Path and DeletionDate (as seconds since the epoch, local time), when it has
// the layout of a record.
struct Record {
    std::string path;
    std::time_t deleted = 0;
};
std::optional<Record> readRecord(const std::string& infoFile);

} // namespace TrashMoveTesting
