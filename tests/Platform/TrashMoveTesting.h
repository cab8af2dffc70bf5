#pragma once

#include "Platform/TrashMove.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

// Helpers of the Trash move tests: moves that run at once on this thread, and a look at
// what a Trash folder holds.
namespace TrashMoveTesting {

// Confirms and moves at once, every location allowed; `seen` receives the location judged.
TrashMove::Outcome moveNow(const std::string& path, std::string* seen = nullptr,
                           const std::function<void()>& betweenVerdictAndRename = {});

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
