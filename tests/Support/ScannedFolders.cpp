/*
 * Rebuilds the record a scan would hold of one item by walking down to it, one descriptor at a
 * time. scannedFolderAt() gives the starting folder, recordedNow() adds the crossings it meets to
 * that folder, and reachedNow() passes both on to ScannedItem::reach(), so the walk has to finish
 * first.
 */
#include "Support/ScannedFolders.h"

#include "Platform/NoLinkPath.h"
#include "Platform/ObjectPlace.h"
#include "Platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

std::optional<ScannedFolder> scannedFolderAt(const std::string& path)
{
    const Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return std::nullopt;
    const std::optional<std::string> where = NoLinkPath::kernelPath(folder.get());
    if (!where)
        return std::nullopt;
    return ScannedFolder::of(folder.get(), *where);
}

ScanRecord recordedNow(ScannedFolder& scanned, std::string_view relative)
{
    ScanRecord record;
    const std::vector<std::string_view> names = Paths::components(relative);
    if (names.empty())
        return record;
    // O_PATH gives a descriptor to look up from without needing read permission on the folder.
    Descriptor at(::open(scanned.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    uint64_t device = scanned.identity.device;
    uint64_t mount = scanned.mount;
    std::string walked;
    // A folder met on another device or mount than its parent is a crossing, as the scanner
    // records it.
    const auto cross = [&](const ObjectPlace& place) {
        // Compares with the place last entered, not with the root: for mounts 1, 2, 2 on the way
        // down, only the first folder on 2 is added.
        if (place.device == device && place.mount == mount)
            return;
        scanned.crossings.push_back({walked, place.device, place.mount});
        // `scanned` may arrive with crossings of its own, so the list is sorted again by relative
        // path.
        std::ranges::sort(scanned.crossings, {}, &ScannedFolder::Crossing::relative);
        device = place.device;
        mount = place.mount;
    };
    // Stops before the last name: for "a/b/c" it opens a and b, and c is looked up after the loop.
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        walked.append(i ? "/" : "").append(names[i]);
        Descriptor next;
        // A symbolic link fails to open here. After a failed open `next` stays empty, so the
        // remaining folders are recorded as 0 too.
        if (at)
            next = Descriptor(::openat(at.get(), std::string(names[i]).c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        const std::optional<ObjectPlace> place = next ? ObjectPlace::of(next.get(), "") : std::nullopt;
        record.folders.push_back(place ? place->inode : 0);
        if (place)
            cross(*place);
        at = std::move(next);
    }
    walked.append(names.size() > 1 ? "/" : "").append(names.back());
    const std::optional<ObjectPlace> item = at ? ObjectPlace::of(at.get(), std::string(names.back()).c_str())
                                               : std::nullopt;
    if (!item)
        return record;
    record.type = item->type;
    // A folder is recorded by its inode and may itself be a crossing; anything else by its
    // allocated size.
    if (record.isDir()) {
        record.inode = item->inode;
        cross(*item);
    } else {
        record.size = item->allocated;
    }
    return record;
}

// `scanned` is a copy, so the crossings added here do not reach the caller's folder.
ScannedItem::Reached reachedNow(ScannedFolder scanned, std::string_view relative)
{
    const ScanRecord record = recordedNow(scanned, relative);
    return ScannedItem::reach(scanned, relative, record);
}
