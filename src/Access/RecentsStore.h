#pragma once

#include "Platform/SettingsFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A recently scanned folder, identified by its path.
struct RecentFolder {
    std::string path;  // as it was handed to the scan, the file system's bytes
    QString name;      // display name at the time of the scan
    QDateTime lastScan;
    int64_t size = 0;  // total bytes of the scanned tree
    // A folder bookmark as another system made it; Linux makes none, but keeps those it loads.
    std::optional<QByteArray> bookmark;

    const std::string& id() const { return path; }
    bool operator==(const RecentFolder&) const = default;
};

using RecentFolders = std::vector<RecentFolder>;

// The recent folders kept in the preferences, newest first. A path is stored as its text; one
// whose bytes are not UTF-8 also as those bytes ("pathBytes", base64), read back as they were. Every call reads the stored
// list afresh; failures are absorbed (nothing readable is an empty list, a failed write is
// ignored). The overloads without a store use Defaults::store().
//
// A change is published at once and written off the caller's thread by the store, made again
// on the list as the file holds it then: a list another window wrote meanwhile keeps its
// entries.
namespace RecentsStore {

inline constexpr const char* key = "korvex.recentFolders";
inline constexpr size_t limit = 8;

// The stored entries with an absolute path whose folder still exists as a directory, in
// stored order. Never writes.
RecentFolders load();
RecentFolders load(const SettingsFile& store);

// Puts a new entry (now, no bookmark) at the head, drops older entries with the same path,
// keeps at most `limit`, saves and returns the list.
RecentFolders record(const std::string& path, const QString& name, int64_t size);
RecentFolders record(SettingsFile& store, const std::string& path, const QString& name, int64_t size);

// Drops the entries with this path, saves the rest (also when nothing was dropped) and returns it.
RecentFolders remove(const std::string& path);
RecentFolders remove(SettingsFile& store, const std::string& path);

// Where the folder is now: what its bookmark finds, else the stored path. Linux resolves no
// bookmark, so this is the stored path.
std::string location(const RecentFolder& folder);

} // namespace RecentsStore
