#include "Access/UserTrash.h"

#include "Access/TreeRemoval.h"
#include "Model/ErrorReason.h"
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
    if (opened && failed.empty())
        return std::nullopt;
    QString names;
    if (opened) {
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
    TrashFolder::keepPrivate(trash.get());
    const Descriptor files(openFolder(trash.get(), "files"));
    if (!files && errno != ENOENT) {
        result.opened = false;
        return result;
    }
    const std::string filesPath = Paths::child(trashFolder, "files");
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
    if (const Descriptor info(openFolder(trash.get(), "info")); info) {
        TrashFolder::keepPrivate(info.get());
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
