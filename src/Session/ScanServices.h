#pragma once

#include "Access/RecentsStore.h"
#include "Insights/DigestStore.h"
#include "Scan/VolumeInfo.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class DiskScanner;
class ScanHeadStart;
class Workspace;

// What a scan model works with besides the tree. The defaults are the production objects
// and intervals; tests hand in fakes and short intervals, so that a window can run on a
// fixture tree without touching the user's stores or waiting on the clock.
struct ScanServices {
    // A new single-use scanner for each scan.
    std::function<std::shared_ptr<DiskScanner>()> makeScanner;
    // A scan of the launch folder begun before the window; the model's first scan of that
    // folder takes it over.
    std::shared_ptr<ScanHeadStart> headStart;
    // The figures of the volume that holds a path.
    std::function<std::optional<VolumeInfo>(const std::string& path)> volumeFigures = VolumeInfo::forPath;

    // The recent folders: load, record a finished scan, forget a folder (each returns the
    // list at once; the store writes the file on a thread of its own, so that its waits for
    // the disk never hold a finished scan's chart).
    std::function<RecentFolders()> loadRecents = [] { return RecentsStore::load(); };
    std::function<RecentFolders(const std::string& path, const QString& name, int64_t size)> recordRecent =
        [](const std::string& path, const QString& name, int64_t size) {
            return RecentsStore::record(path, name, size);
        };
    std::function<RecentFolders(const std::string& path)> forgetRecent = [](const std::string& path) {
        return RecentsStore::remove(path);
    };

    // Compares a finished scan's digest with the stored one and stores it; runs in the background.
    std::function<std::optional<PendingComparison>(const ScanDigest&)> compareAndStore = [](const ScanDigest& digest) {
        return DigestStore::compareAndStore(digest);
    };
    // Whether the system lets the scanner read everything.
    std::function<bool()> hasFullDiskAccess;

    // File manager, clipboard and Trash; null is the one the application installed.
    Workspace* workspace = nullptr;

    // Progress is published at most 15 times a second (1/15 s, rounded up).
    std::chrono::milliseconds progressInterval{67};
    // A search runs this long after the last change of its text.
    std::chrono::milliseconds searchDelay{250};

    ScanServices();
};
