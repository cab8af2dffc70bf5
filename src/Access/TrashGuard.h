#pragma once

#include "Platform/Mounts.h"
#include "Scan/VolumeInfo.h"

#include <QString>

#include <optional>
#include <span>
#include <string>
#include <vector>

// Decides whether an item of the scan may be moved to the Trash and, when it may not, says
// why in a translated sentence. Asked before a move is offered and again when it is
// confirmed. Holds no state and never touches the scanned tree.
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

// None when the item at `path` may go to the Trash, otherwise the translated reason.
// `scanRoot` is the scanned folder's path. A symbolic link is judged both by what it
// points to and by where the link itself lies, since the move acts on the link.
std::optional<QString> refusal(const std::string& path, const std::string& scanRoot);
std::optional<QString> refusal(const std::string& path, const std::string& scanRoot, const Places& places);

} // namespace TrashGuard
