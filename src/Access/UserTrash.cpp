#include "Access/UserTrash.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Platform/Descriptor.h"
#include "Platform/Paths.h"
#include "Platform/TrashFolder.h"
#include "Platform/TrashInfo.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace {

int openFolder(int at, const char* name)
{
    return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in an open folder, "." and ".." left out; nothing when it cannot be listed
// (no descriptor left, a read error), which is not an empty folder.
std::optional<std::vector<std::string>> names(int folderFd)
{
    const int fd = openFolder(folderFd, ".");
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (;;) {
        errno = 0; // readdir ends with errno untouched, and fails with it set
        const dirent* e = ::readdir(dir);
        if (!e)
            break;
        const std::string_view name = e->d_name;
        if (name != "." && name != "..")
            out.emplace_back(name);
    }
    const bool complete = errno == 0;
    ::closedir(dir);
    return complete ? std::optional(std::move(out)) : std::nullopt;
}

// Where a folder lies: its file system, its inode, and the mount it is reached through (0
// where the kernel does not tell).
struct Place {
    mode_t mode = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t mount = 0;

    bool isSame(const Place& other) const
    {
        return device == other.device && inode == other.inode && mount == other.mount;
    }
    // A bind mount of the same file system has the same device: only its mount tells.
    bool isOnMountOf(const Place& other) const
    {
        return device == other.device && (mount == 0 || other.mount == 0 || mount == other.mount);
    }
};

// `name` in the folder `at` without following a final link; "" for `at` itself.
std::optional<Place> placeOf(int at, const char* name)
{
    struct statx sx;
    const int flags = AT_SYMLINK_NOFOLLOW | (*name ? 0 : AT_EMPTY_PATH);
    if (::statx(at, name, flags, STATX_TYPE | STATX_INO | STATX_MNT_ID, &sx) != 0)
        return std::nullopt;
    return Place{sx.stx_mode, makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino,
                 (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : 0};
}

// Deletes `name` in the folder `parentFd` for good, a folder with everything in it. Depth
// first with one descriptor per level and no path ever rebuilt, so a symbolic link is
// deleted as a link and never entered, and a folder swapped for a link midway is not
// followed. Folders of another mount than `files` (another file system, or a bind mount
// that leads out of the Trash) are not entered. True when the entry is gone.
bool removeTree(int parentFd, const std::string& name, const Place& files)
{
    struct Level {
        DIR* dir;
        std::string name;
    };
    std::vector<Level> levels;
    enum class Step { gone, entered, failed };

    const auto enter = [&](int at, const char* entry) {
        const std::optional<Place> place = placeOf(at, entry);
        if (!place)
            return errno == ENOENT ? Step::gone : Step::failed;
        if (!S_ISDIR(place->mode))
            return ::unlinkat(at, entry, 0) == 0 ? Step::gone : Step::failed;
        if (!place->isOnMountOf(files))
            return Step::failed;
        const int fd = openFolder(at, entry);
        if (fd < 0) // an unreadable folder may still be empty
            return ::unlinkat(at, entry, AT_REMOVEDIR) == 0 ? Step::gone : Step::failed;
        const std::optional<Place> opened = placeOf(fd, "");
        DIR* dir = opened && opened->isSame(*place) ? ::fdopendir(fd) : nullptr;
        if (!dir) {
            ::close(fd);
            return Step::failed;
        }
        levels.push_back({dir, entry});
        return Step::entered;
    };

    const Step first = enter(parentFd, name.c_str());
    if (first != Step::entered)
        return first == Step::gone;
    bool gone = false;
    while (!levels.empty()) {
        if (const dirent* e = ::readdir(levels.back().dir)) {
            const std::string_view entry = e->d_name;
            // What cannot be deleted stays; the folders above it then stay too.
            if (entry != "." && entry != "..")
                enter(::dirfd(levels.back().dir), e->d_name);
            continue;
        }
        const std::string finished = std::move(levels.back().name);
        ::closedir(levels.back().dir);
        levels.pop_back();
        const int at = levels.empty() ? parentFd : ::dirfd(levels.back().dir);
        gone = ::unlinkat(at, finished.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
    }
    return gone;
}

} // namespace

namespace UserTrash {

std::string folder() { return TrashFolder::homePath(); }

bool isTrash(const std::string& path)
{
    const std::string standardized = Paths::standardize(path);
    const std::string trash = Paths::standardize(folder());
    return standardized == trash || standardized == Paths::child(trash, "files");
}

std::optional<QString> Emptying::message() const
{
    if (opened && failed.empty())
        return std::nullopt;
    QString names;
    if (opened) {
        QStringList first;
        for (size_t i = 0; i < failed.size() && i < 3; ++i)
            first << QFile::decodeName(failed[i].c_str());
        names = first.join(QStringLiteral(", "));
    } else {
        names = translated(QStringLiteral("La corbeille n'a pas pu être ouverte."));
    }
    if (removed.empty())
        return fillPlaceholders(translated(QStringLiteral("La corbeille n'a pas pu être vidée : %@.")), {names});
    return fillPlaceholders(translated(QStringLiteral("%@ éléments supprimés, mais %@ ont résisté : %@.")),
                {Fmt::count(int64_t(removed.size())), Fmt::count(int64_t(failed.size())), names});
}

Emptying empty() { return empty(folder()); }

Emptying empty(const std::string& trashFolder)
{
    Emptying result;
    const Descriptor trash(::open(trashFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!trash) {
        // A Trash never used has no folder yet: there is nothing to empty.
        result.opened = errno == ENOENT;
        return result;
    }
    const Descriptor files(openFolder(trash.get(), "files"));
    if (!files && errno != ENOENT) {
        result.opened = false;
        return result;
    }
    const std::string filesPath = Paths::child(trashFolder, "files");
    if (files) {
        const std::optional<Place> filesPlace = placeOf(files.get(), "");
        const std::optional<std::vector<std::string>> entries = names(files.get());
        if (!filesPlace || !entries) {
            result.opened = false;
            return result;
        }
        for (const std::string& name : *entries) {
            if (removeTree(files.get(), name, *filesPlace)) {
                result.removed.push_back(name);
                result.deletedPaths.push_back(Paths::child(filesPath, name));
            } else {
                result.failed.push_back(name);
            }
        }
    }
    // Info files whose item is gone, those just deleted included; an item that resisted
    // keeps its info file so that it can still be restored.
    if (const Descriptor info(openFolder(trash.get(), "info")); info) {
        struct stat st;
        for (const std::string& name : names(info.get()).value_or(std::vector<std::string>())) {
            if (!name.ends_with(TrashInfo::suffix))
                continue;
            const std::string item = name.substr(0, name.size() - TrashInfo::suffix.size());
            const bool orphaned = !files || (::fstatat(files.get(), item.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0
                                             && errno == ENOENT);
            if (orphaned && ::unlinkat(info.get(), name.c_str(), 0) == 0)
                result.deletedPaths.push_back(Paths::child(Paths::child(trashFolder, "info"), name));
        }
    }
    // The cache of folder sizes describes items that are gone.
    if (::unlinkat(trash.get(), "directorysizes", 0) == 0)
        result.deletedPaths.push_back(Paths::child(trashFolder, "directorysizes"));
    return result;
}

} // namespace UserTrash
