/*
 * Finds an item again from what a scan recorded, and hands out its folder's descriptor once the
 * checks have passed. The scanned folder is opened and compared first, then the folders on the way
 * down, each opened from the one above, and last the item, which is read but not opened. The
 * device and mount to expect are carried down the walk and change where the scan noted a crossing.
 * The first mismatch ends the walk with a reason.
 */
#include "Platform/ScannedItem.h"

#include "Platform/NoLinkPath.h"
#include "Platform/ObjectPlace.h"
#include "Platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

using Failure = ScannedItem::Failure;

// O_DIRECTORY is needed beside O_NOFOLLOW: with O_PATH, a link would otherwise be opened itself
// instead of being refused.
constexpr int stepFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The mount is not part of the identity; liesAt compares it apart, since it may be unknown.
ItemIdentity identityOf(const ObjectPlace& place) { return {dev_t(place.device), ino_t(place.inode), place.type}; }

Failure whyNotOpened(int error)
{
    // With `stepFlags` a link gives ENOTDIR, as does a plain file standing where the folder was,
    // so the two are reported alike.
    switch (error) {
    case ELOOP:
    case ENOTDIR:
        return Failure::linkOnTheWay;
    case ENOENT:
        return Failure::missing;
    default:
        return Failure::failed;
    }
}

// `error` stays 0 when a comparison failed rather than a system call.
ScannedItem::Reached failure(Failure why, int error = 0)
{
    ScannedItem::Reached reached;
    reached.failure = why;
    reached.error = error;
    return reached;
}

// Where a folder lies: the device and mount the scan met it on.
struct Lying {
    uint64_t device = 0;
    uint64_t mount = 0;
};

// Whether `place` lies where the scan met its folder; a mount id counts where both are known.
bool liesAt(const ObjectPlace& place, const Lying& lying)
{
    return place.device == lying.device && (place.mount == 0 || lying.mount == 0 || place.mount == lying.mount);
}

// Where the scan met the folder at `relative`, whose parent it met at `parent`.
Lying lyingOf(const ScannedFolder& scanned, std::string_view relative, const Lying& parent)
{
    // With a crossing noted at "a/b", "a" lies where the top does, "a/b" has its own place and
    // "a/b/c" inherits that one. The caller must therefore go down in order, passing on the last
    // result.
    const ScannedFolder::Crossing* crossing = scanned.crossingAt(relative);
    return crossing ? Lying{crossing->device, crossing->mount} : parent;
}

// The names of a way down; nothing when one of them would name the folder or climb out.
std::optional<std::vector<std::string_view>> namesOf(std::string_view relative)
{
    std::vector<std::string_view> names;
    // The end counts as a slash: for "a/b" the names end at 1 and 3, then `start` is 4 and the
    // loop stops. The views returned point into `relative`.
    for (size_t start = 0; start <= relative.size();) {
        const size_t slash = std::min(relative.find('/', start), relative.size());
        const std::string_view name = relative.substr(start, slash - start);
        if (name == "." || name == "..")
            return std::nullopt;
        if (!name.empty())
            names.push_back(name);
        start = slash + 1;
    }
    return names;
}

} // namespace

std::optional<ScannedFolder> ScannedFolder::of(int fd, std::string path)
{
    const std::optional<ObjectPlace> place = ObjectPlace::of(fd, "");
    if (!place)
        return std::nullopt;
    // A file system id of 0 means it could not be read, and reach() then leaves out that
    // comparison.
    ScannedFolder folder{std::move(path), identityOf(*place), place->mount, ObjectPlace::fileSystemOf(fd), {}};
    return folder;
}

const ScannedFolder::Crossing* ScannedFolder::crossingAt(std::string_view relative) const
{
    // Binary search: `crossings` must be sorted by `relative`. The entry found may be a later one,
    // hence the test for equality.
    const auto found = std::lower_bound(crossings.begin(), crossings.end(), relative,
                                        [](const Crossing& c, std::string_view r) { return c.relative < r; });
    return found != crossings.end() && found->relative == relative ? &*found : nullptr;
}

std::string ScannedItem::location() const { return Paths::child(folder, name); }

ScannedItem::Reached ScannedItem::reach(const ScannedFolder& scanned, std::string_view relative,
                                        const ScanRecord& record)
{
    const std::optional<std::vector<std::string_view>> names = namesOf(relative);
    // The record holds one inode for each folder above the item, so "a/b/c" needs two. This also
    // keeps the index into `record.folders` in range below.
    if (!names || names->empty() || record.folders.size() + 1 != names->size())
        return failure(Failure::failed, EINVAL);

    Descriptor at = NoLinkPath::openFolder(scanned.path);
    if (!at) {
        const int error = errno;
        // A link, a plain file or nothing at the scanned path means that the folder itself was
        // exchanged or removed.
        return failure(error == ELOOP || error == ENOTDIR || error == ENOENT ? Failure::folderChanged
                                                                              : Failure::failed,
                       error);
    }
    const std::optional<ObjectPlace> top = ObjectPlace::of(at.get(), "");
    if (!top)
        return failure(Failure::failed, errno);
    Lying lying{scanned.identity.device, scanned.mount};
    // Root folders of two disks often share an inode number, and a device number can be given out
    // again, so the file system's id is compared too where the scan had it.
    if (identityOf(*top) != scanned.identity || !liesAt(*top, lying)
        || (scanned.fileSystem != 0 && ObjectPlace::fileSystemOf(at.get()) != scanned.fileSystem))
        return failure(Failure::folderChanged);

    // One name at a time, each folder pinned by its descriptor before it is compared: a
    // folder exchanged for another after the comparison is no longer on this way.
    std::string walked;
    for (size_t i = 0; i + 1 < names->size(); ++i) {
        const std::string name((*names)[i]);
        walked.append(i ? "/" : "").append(name);
        Descriptor next(::openat(at.get(), name.c_str(), stepFlags));
        if (!next)
            return failure(whyNotOpened(errno), errno);
        const std::optional<ObjectPlace> place = ObjectPlace::of(next.get(), "");
        if (!place)
            return failure(Failure::failed, errno);
        // Updated before the comparison, because this very folder may be where another mount
        // begins.
        lying = lyingOf(scanned, walked, lying);
        if (place->inode != record.folders[i] || !liesAt(*place, lying))
            return failure(Failure::changedSinceScan);
        at = std::move(next);
    }

    Reached reached;
    reached.item.name = names->back();
    // Rebuilt from the names, so doubled slashes are gone and the text can match a crossing's
    // `relative` exactly.
    reached.item.relative = walked.empty() ? reached.item.name : walked + "/" + reached.item.name;
    const std::optional<ObjectPlace> item = ObjectPlace::of(at.get(), reached.item.name.c_str());
    if (!item)
        return failure(errno == ENOENT ? Failure::missing : Failure::failed, errno);
    // A folder is known by its inode and place. Anything else is compared by its bytes on disk, so
    // a file that now takes 8192 where 4096 were recorded counts as changed.
    const bool same = record.isDir()
        ? item->inode == record.inode && liesAt(*item, lyingOf(scanned, reached.item.relative, lying))
        : item->allocated == record.size;
    if (item->type != record.type || !same)
        return failure(Failure::changedSinceScan);
    // The kernel gives the folder's present path, even after a rename. The test below compares
    // text, so `scanned.path` must be absolute, without doubled slashes or "..".
    const std::optional<std::string> where = NoLinkPath::kernelPath(at.get());
    if (!where)
        return failure(Failure::failed, errno);
    // Moved out of the scanned folder since it was opened: no longer where the scan saw it.
    if (!Paths::isSameOrBelow(*where, scanned.path))
        return failure(Failure::missing, ENOENT);
    // Moved out last, since the checks above still read through `at`; a failed reach carries no
    // folder.
    reached.folder = std::move(at);
    reached.locked = item->locked;
    reached.item.scanned = scanned;
    reached.item.record = record;
    reached.item.folder = *where;
    reached.item.identity = identityOf(*item);
    return reached;
}
