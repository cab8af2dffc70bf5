#pragma once

#include "Platform/Mounts.h"
#include "Platform/ScannedItem.h"
#include "Scan/VolumeInfo.h"

#include <QString>

#include <optional>
#include <span>
#include <string>
#include <vector>

// Decides whether an item of the scan may be moved to the Trash and, when it may not, says
// why in a translated sentence. Asked when a move is requested, again when it is confirmed,
// and once more on the move's worker. Holds no state and never touches the scanned tree.
//
// What may go is only ever an item reached from the scanned folder, as the scan recorded
// it, without following any link; the rules judge where the kernel says that item lies,
// against the scanned folder's recorded path. A path is never resolved again to allow a
// move: resolving only picks the words of a refusal.
namespace TrashGuard {

// The places the rules judge against: absolute paths, symbolic links resolved.
struct Places {
    std::string home;
    // The home Trash: neither it nor anything in it (files, records, size cache) may be
    // trashed; emptying is the only way to act on it.
    std::string trash;
    // Folders of the account that may not be trashed themselves (compared exactly).
    std::vector<std::string> coreFolders;
    // Account secrets: neither these folders nor anything below them may be trashed.
    std::vector<std::string> sensitiveFolders;
    // Mount points of the volumes the start screen lists; what lies strictly below one may
    // be trashed.
    std::vector<std::string> volumeRoots;
    // Every mount point: the top folders whose ".Trash" and ".Trash-$uid" are Trashes too.
    std::vector<std::string> topFolders;

    // The running account's: the home and XDG folders from the environment as
    // QStandardPaths reports them, the volumes from the mount table.
    static Places current();
    // The same with the mount table and the file-system query given to the volume list.
    static Places current(std::span<const MountEntry> mounts, const VolumeInfo::StatsOf& statsOf);
};

// What a request may act on, or why it may not: exactly one of the two is set.
struct Verdict {
    std::optional<ScannedItem> item;
    std::optional<QString> refusal;
};

// The item at `path`, a path of the tree scanned at `rootPath` (the tree's paths begin with
// it) from `scanned` (none when the scan could not open its folder), which the tree
// `recorded` (none when the tree holds no such item). Only the object the scan recorded
// there, reached through the folders it recorded, may go. A symbolic link is judged both by
// what it points to and by where the link itself lies, since the move acts on the link.
Verdict check(const std::string& path, const std::string& rootPath, const std::optional<ScannedFolder>& scanned,
              const std::optional<ScanRecord>& recorded);
Verdict check(const std::string& path, const std::string& rootPath, const std::optional<ScannedFolder>& scanned,
              const std::optional<ScanRecord>& recorded, const Places& places);

// Why an item that is not, or no longer, the object the scan recorded at its path may not
// go: it is not the item the user saw.
QString changedSinceScan(const std::string& path);

// The rules alone, on `location`, where the kernel says an item lies (absolute, no link in
// it), for a scan of the folder the kernel named `scannedPath`: the move's last verdict.
std::optional<QString> refusal(const std::string& location, const std::string& scannedPath);
std::optional<QString> refusal(const std::string& location, const std::string& scannedPath, const Places& places);

} // namespace TrashGuard
