#include "Platform/TrashFolder.h"

#include "Platform/MountPoint.h"
#include "Platform/Mounts.h"
#include "Platform/NoLinkPath.h"
#include "Platform/Paths.h"

#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int folderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

using Reason = TrashFolder::Failure::Reason;

struct Opened {
    Descriptor fd;
    int error = 0; // errno, or 0 for a folder that is not the user's own
    bool mountPoint = false;
};

// `name` inside `at`, made 0700 when missing; refused when it is a link, a mount point, not
// a folder, not the user's, or on another file system than `device`. A mount point is told
// first, so that it is named as such whoever owns what is mounted there.
Opened ownFolder(int at, const char* name, dev_t device)
{
    Descriptor fd(::openat(at, name, folderFlags));
    if (!fd && errno == ENOENT) {
        if (::mkdirat(at, name, 0700) != 0 && errno != EEXIST)
            return {Descriptor(), errno};
        fd = Descriptor(::openat(at, name, folderFlags));
    }
    if (!fd)
        return {Descriptor(), errno == ENOTDIR || errno == ELOOP ? 0 : errno};
    const std::optional<bool> mounted = isMountPoint(fd.get());
    if (!mounted)
        return {Descriptor(), errno};
    if (*mounted)
        return {Descriptor(), 0, true};
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return {Descriptor(), errno};
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {Descriptor(), 0};
    if (st.st_dev != device)
        return {Descriptor(), EXDEV};
    if (!TrashFolder::keepPrivate(fd.get()))
        return {Descriptor(), errno};
    return {std::move(fd), 0};
}

// Why `part` ("" for the Trash folder itself) of the Trash at `path` is not used: the Trash
// folder is named, or the very folder that is a mount point.
TrashFolder::Failure failureOf(const Opened& opened, const std::string& path, const char* part = "")
{
    if (opened.mountPoint)
        return {Reason::mountPoint, 0, *part ? Paths::child(path, part) : path};
    return {Reason::unusable, opened.error, path};
}

// files/ and info/ of the Trash folder `trash`, or the failure.
std::optional<TrashFolder> withParts(Opened trash, const std::string& path, dev_t device, TrashFolder::Failure& failure)
{
    if (!trash.fd) {
        failure = failureOf(trash, path);
        return std::nullopt;
    }
    Opened files = ownFolder(trash.fd.get(), "files", device);
    if (!files.fd) {
        failure = failureOf(files, path, "files");
        return std::nullopt;
    }
    Opened info = ownFolder(trash.fd.get(), "info", device);
    if (!info.fd) {
        failure = failureOf(info, path, "info");
        return std::nullopt;
    }
    TrashFolder folder;
    folder.files = std::move(files.fd);
    folder.info = std::move(info.fd);
    folder.path = path;
    return folder;
}

// Creates the missing folders of `path` 0700, the way a first run creates the data folder.
Descriptor openOrMake(const std::string& path)
{
    Descriptor fd(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (fd || errno != ENOENT)
        return fd;
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return Descriptor();
        if (slash == std::string::npos)
            break;
    }
    return Descriptor(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

std::optional<TrashFolder> volumeTrash(dev_t device, const std::string& folder, TrashFolder::Failure& failure)
{
    failure = {Reason::otherFileSystem, 0, {}};
    const std::vector<MountEntry> mounts = Mounts::current();
    const MountEntry* mount = Mounts::holding(mounts, folder);
    if (!mount)
        return std::nullopt;
    const std::string& top = mount->mountPoint;
    const Descriptor topFd = NoLinkPath::openFolder(top);
    struct stat st;
    if (!topFd || ::fstat(topFd.get(), &st) != 0 || st.st_dev != device)
        return std::nullopt;

    const std::string uid = std::to_string(::geteuid());
    const Descriptor shared(::openat(topFd.get(), ".Trash", folderFlags));
    if (shared && ::fstat(shared.get(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)
        && st.st_dev == device && isMountPoint(shared.get()) == false) {
        const std::string path = Paths::child(Paths::child(top, ".Trash"), uid);
        if (auto trash = withParts(ownFolder(shared.get(), uid.c_str(), device), path, device, failure)) {
            trash->topDir = top;
            return trash;
        }
    }
    const std::string own = ".Trash-" + uid;
    if (auto trash = withParts(ownFolder(topFd.get(), own.c_str(), device), Paths::child(top, own), device, failure)) {
        trash->topDir = top;
        return trash;
    }
    if (failure.reason != Reason::mountPoint)
        failure.reason = Reason::otherFileSystem;
    return std::nullopt;
}

} // namespace

bool TrashFolder::keepPrivate(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    if ((st.st_mode & 077) == 0)
        return true;
    // An O_PATH descriptor takes no fchmod; its entry in /proc names the very folder.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::chmod(self.c_str(), st.st_mode & S_IRWXU) == 0;
}

std::string TrashFolder::homePath()
{
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).toStdString()
        + "/Trash";
}

std::optional<TrashFolder> TrashFolder::forItem(dev_t device, const std::string& folder, Failure& failure)
{
    const std::string path = homePath();
    failure = {Reason::unusable, 0, path};
    const std::string data = path.substr(0, path.size() - std::string_view("/Trash").size());
    // The data folder is the account's own setting: links on its way are followed.
    const Descriptor dataFd = openOrMake(data);
    if (!dataFd) {
        failure.error = errno;
        return std::nullopt;
    }
    // The home Trash's file system: its own, or the data folder's while it does not exist.
    struct stat st;
    if (::fstatat(dataFd.get(), "Trash", &st, AT_SYMLINK_NOFOLLOW) != 0 && ::fstat(dataFd.get(), &st) != 0) {
        failure.error = errno;
        return std::nullopt;
    }
    if (st.st_dev != device)
        return volumeTrash(device, folder, failure);
    return withParts(ownFolder(dataFd.get(), "Trash", device), path, device, failure);
}
