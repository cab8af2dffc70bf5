#include "Access/UserTrash.h"

#include "Access/TreeRemoval.h"
#include "Model/ErrorReason.h"
#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Platform/Descriptor.h"
#include "Platform/MountPoint.h"
#include "Platform/Paths.h"
#include "Platform/TrashFolder.h"
#include "Platform/TrashInfo.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <optional>
#include <utility>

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

// The first of `folders` (open, or -1 for one that does not exist) that is a mount point, ""
// when none is; nothing when the kernel cannot tell.
std::optional<std::string> firstMountPoint(std::initializer_list<std::pair<int, std::string>> folders)
{
    for (const auto& [fd, path] : folders) {
        if (fd < 0)
            continue;
        const std::optional<bool> mounted = isMountPoint(fd);
        if (!mounted)
            return std::nullopt;
        if (*mounted)
            return path;
    }
    return std::string();
}

// What resisted in an entry, in words: the item and, where known, why.
QString resistance(const UserTrash::Emptying::Failure& failure)
{
    const QString item = QFile::decodeName(failure.item.c_str());
    if (failure.locked)
        return item + " (" + translated(QStringLiteral("verrouillé par son attribut immuable")) + ")";
    if (failure.error == EXDEV)
        return item + " (" + translated(QStringLiteral("un autre système de fichiers y est monté")) + ")";
    if (failure.error)
        return item + " (" + ErrorReason::of(failure.error) + ")";
    return item;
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
    if (opened && failed.empty() && mountPoint.empty())
        return std::nullopt;
    QString names;
    if (!mountPoint.empty()) {
        names = fillPlaceholders(translated(QStringLiteral("le dossier « %@ » de la corbeille est le point de montage "
                                                           "d'un autre dossier ou d'un autre disque, que Korvex ne "
                                                           "videra pas")),
                                 {QFile::decodeName(mountPoint.c_str())});
    } else if (opened) {
        QStringList first;
        for (size_t i = 0; i < failed.size() && i < 3; ++i)
            first << resistance(failed[i]);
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
    const Descriptor info(openFolder(trash.get(), "info"));
    const std::string filesPath = Paths::child(trashFolder, "files");
    const std::string infoPath = Paths::child(trashFolder, "info");
    // Emptying what is mounted there would delete another folder's or another disk's data:
    // told before anything is deleted or closed to others.
    const std::optional<std::string> mounted =
        firstMountPoint({{trash.get(), trashFolder}, {files.get(), filesPath}, {info.get(), infoPath}});
    if (!mounted) {
        result.opened = false;
        return result;
    }
    if (!mounted->empty()) {
        result.mountPoint = *mounted;
        return result;
    }
    TrashFolder::keepPrivate(trash.get());
    if (files) {
        TrashFolder::keepPrivate(files.get());
        const std::optional<TreeRemoval::Place> filesPlace = TreeRemoval::placeOf(files.get(), "");
        const std::optional<std::vector<std::string>> entries = names(files.get());
        if (!filesPlace || !entries) {
            result.opened = false;
            return result;
        }
        TreeRemoval removal(files.get(), *filesPlace);
        for (const std::string& name : *entries) {
            if (const std::optional<TreeRemoval::Resisted> resisted = removal.remove(name)) {
                result.failed.emplace_back(name, resisted->item, resisted->error, resisted->locked);
            } else {
                result.removed.push_back(name);
                result.deletedPaths.push_back(Paths::child(filesPath, name));
            }
        }
    }
    // Info files whose item is gone, those just deleted included; an item that resisted
    // keeps its info file so that it can still be restored.
    if (info) {
        TrashFolder::keepPrivate(info.get());
        struct stat st;
        for (const std::string& name : names(info.get()).value_or(std::vector<std::string>())) {
            if (!name.ends_with(TrashInfo::suffix))
                continue;
            const std::string item = name.substr(0, name.size() - TrashInfo::suffix.size());
            const bool orphaned = !files || (::fstatat(files.get(), item.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0
                                             && errno == ENOENT);
            if (orphaned && ::unlinkat(info.get(), name.c_str(), 0) == 0)
                result.deletedPaths.push_back(Paths::child(infoPath, name));
        }
    }
    // The cache of folder sizes describes items that are gone.
    if (::unlinkat(trash.get(), "directorysizes", 0) == 0)
        result.deletedPaths.push_back(Paths::child(trashFolder, "directorysizes"));
    return result;
}

} // namespace UserTrash
