#include "Platform/ScannedItem.h"

#include "Platform/NoLinkPath.h"
#include "Platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

using Failure = ScannedItem::Failure;

ItemIdentity identityOf(const struct stat& st) { return {st.st_dev, st.st_ino, mode_t(st.st_mode & S_IFMT)}; }

Failure whyNotOpened(int error)
{
    switch (error) {
    case ELOOP:
    case ENOTDIR:
    case EXDEV: // only a link could lead out from beneath
        return Failure::linkOnTheWay;
    case ENOENT:
        return Failure::missing;
    default:
        return Failure::failed;
    }
}

// The item `name` in the folder open at `folder`, a final link not followed. Immutable and
// append-only items cannot be renamed, so they count as locked.
bool readItem(int folder, const std::string& name, ScannedItem::Reached& reached)
{
    struct statx sx;
    if (::statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_INO, &sx) == 0) {
        reached.item.identity = {makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino, mode_t(sx.stx_mode & S_IFMT)};
        reached.locked = sx.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND);
        return true;
    }
    // Kernels or sandboxes without statx: no attributes.
    struct stat st;
    if ((errno == ENOSYS || errno == EPERM) && ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        reached.item.identity = identityOf(st);
        return true;
    }
    return false;
}

ScannedItem::Reached failure(Failure why, int error = 0)
{
    ScannedItem::Reached reached;
    reached.failure = why;
    reached.error = error;
    return reached;
}

} // namespace

std::optional<ScannedFolder> ScannedFolder::of(int fd, std::string path)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return ScannedFolder{std::move(path), identityOf(st)};
}

std::string ScannedItem::location() const { return Paths::child(folder, name); }

ScannedItem::Reached ScannedItem::reach(const ScannedFolder& scanned, std::string_view relative)
{
    // Names only: "." or ".." would name the folder or climb out of it.
    std::vector<std::string_view> names;
    for (size_t start = 0; start <= relative.size();) {
        const size_t slash = std::min(relative.find('/', start), relative.size());
        const std::string_view name = relative.substr(start, slash - start);
        if (name == "." || name == "..")
            return failure(Failure::failed, EINVAL);
        if (!name.empty())
            names.push_back(name);
        start = slash + 1;
    }
    if (names.empty())
        return failure(Failure::failed, EINVAL);

    const Descriptor root = NoLinkPath::openFolder(scanned.path);
    if (!root) {
        const int error = errno;
        return failure(error == ELOOP || error == ENOTDIR || error == ENOENT ? Failure::folderChanged
                                                                              : Failure::failed,
                       error);
    }
    struct stat st;
    if (::fstat(root.get(), &st) != 0)
        return failure(Failure::failed, errno);
    if (identityOf(st) != scanned.identity)
        return failure(Failure::folderChanged);

    std::string folderRelative;
    for (size_t i = 0; i + 1 < names.size(); ++i)
        folderRelative.append(i ? "/" : "").append(names[i]);
    Reached reached;
    reached.folder = NoLinkPath::openBeneath(root.get(), folderRelative, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (!reached.folder)
        return failure(whyNotOpened(errno), errno);
    reached.item.name = names.back();
    if (!readItem(reached.folder.get(), reached.item.name, reached))
        return failure(errno == ENOENT ? Failure::missing : Failure::failed, errno);
    const std::optional<std::string> where = NoLinkPath::kernelPath(reached.folder.get());
    if (!where)
        return failure(Failure::failed, errno);
    // Moved out of the scanned folder since it was opened: no longer where the scan saw it.
    if (!Paths::isSameOrBelow(*where, scanned.path))
        return failure(Failure::missing, ENOENT);
    reached.item.scanned = scanned;
    reached.item.relative = folderRelative.empty() ? reached.item.name : folderRelative + "/" + reached.item.name;
    reached.item.folder = *where;
    return reached;
}
