#pragma once

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FileNode;

// The summary of one scan kept on disk: enough to tell, at the next scan of the same
// folder, which of its largest items grew, shrank, appeared or went away.
struct ScanDigest {
    static constexpr size_t capacity = 800;

    std::string rootPath;
    QDateTime date;
    int64_t total = 0;                     // the root's size
    std::map<std::string, int64_t> sizes;  // path -> size of the largest items below the root
    // Files and folders the scan read; not stored. It bounds what the previous digest of the
    // same folder may weigh.
    int64_t scannedEntries = 0;

    // The `capacity` largest items below `root` (files and folders alike; ties go to the
    // items met first). Reads the tree, so it runs where the tree is owned (the main
    // thread); folders that cannot hold a top item are not entered, so it stays cheap
    // on huge trees.
    static ScanDigest make(const FileNode& root, const std::string& rootPath, const QDateTime& date);
};

// Paths are in the digests' text form (see ScanDigest::make).
struct ScanChange {
    std::string path;
    std::string name;    // last component of `path`
    int64_t before = 0;  // 0 when the previous digest did not record the path
    int64_t after = 0;   // the size now; 0 when the item is gone
    bool gone = false;   // the previous digest recorded it and the scanned tree no longer holds it

    bool operator==(const ScanChange&) const = default;
};

struct ScanComparison {
    static constexpr size_t maxChanges = 60;

    QDateTime previousDate;
    int64_t previousTotal = 0;
    int64_t currentTotal = 0;
    std::vector<ScanChange> changes;  // largest |after - before| first, at most maxChanges

    bool operator==(const ScanComparison&) const = default;
};

// A comparison as far as the two digests tell it. The new digest keeps only the largest
// items, so an item that only the previous one records may still be on the disk, smaller:
// `resolve` asks the scanned tree before calling anything gone.
struct PendingComparison {
    QDateTime previousDate;
    int64_t previousTotal = 0;
    int64_t currentTotal = 0;
    // Items the new digest records, largest change first, at most ScanComparison::maxChanges.
    std::vector<ScanChange> changes;
    // Items only the previous digest records (`after` 0), largest first, at most
    // ScanDigest::capacity: no more can be among the largest changes.
    std::vector<ScanChange> unrecorded;

    // The size now of the item at a digest path; none when the tree no longer holds it.
    using SizeNow = std::function<std::optional<int64_t>(const std::string& path)>;
    // Each unrecorded item takes its size now, or is gone; one whose size did not change is
    // no change at all. Then the largest changes, as ScanComparison keeps them.
    ScanComparison resolve(const SizeNow& sizeNow) &&;
};

// One digest file per scanned folder, in $XDG_DATA_HOME/Korvex/Empreintes. Holds no state.
namespace DigestStore {

// The digest file's name for a scanned folder: a 64-bit FNV-1a-style hash of the path's
// bytes in lower-case base 36, then ".json". Stored names depend on it: never change it.
std::string fileName(std::string_view rootPath);

// Compares `current` with the digest stored for its folder, then stores `current` in its
// place (atomically: a failed write leaves the previous file whole). No comparison when
// there is no readable previous digest. The previous one is read as a stream, and not at
// all when it weighs more than weightLimit(current); where something else than a regular
// file stands in its place (see StateFile), it is neither read nor replaced, and one line
// on standard error says why. Every failure is absorbed. Touches no tree, so it may run on
// any thread; the comparison is resolved where the tree may be read.
std::optional<PendingComparison> compareAndStore(const ScanDigest& current);
// The same with the digest files kept in `folder`, made when missing.
std::optional<PendingComparison> compareAndStore(const ScanDigest& current, const QString& folder);

// The most a previous digest compared with `current` may weigh, in bytes.
int64_t weightLimit(const ScanDigest& current);

} // namespace DigestStore
