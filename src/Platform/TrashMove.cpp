#include "Platform/TrashMove.h"

#include "Platform/NoLinkPath.h"
#include "Platform/OutputFile.h"
#include "Platform/TrashDelivery.h"
#include "Platform/TrashFolder.h"
#include "Platform/TrashInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <thread>

namespace TrashMove {

namespace {

constexpr int maxNames = 10000;

Outcome with(Status status, int error = 0, std::string trash = {})
{
    Outcome outcome;
    outcome.status = status;
    outcome.error = error;
    outcome.trash = std::move(trash);
    return outcome;
}

ItemIdentity identityOf(const struct stat& st) { return {st.st_dev, st.st_ino, mode_t(st.st_mode & S_IFMT)}; }

// What a failed reach of the item means for the move.
Outcome unreached(const ScannedItem::Reached& reached)
{
    switch (reached.failure) {
    case ScannedItem::Failure::folderChanged:
    case ScannedItem::Failure::linkOnTheWay:
    case ScannedItem::Failure::changedSinceScan:
        return with(Status::changed);
    case ScannedItem::Failure::missing:
        return with(Status::missing);
    case ScannedItem::Failure::failed:
    case ScannedItem::Failure::none:
        break;
    }
    return with(Status::failed, reached.error);
}

// Why no Trash takes the item, for the move.
Outcome unprepared(const TrashFolder::Failure& failure)
{
    switch (failure.reason) {
    case TrashFolder::Failure::Reason::otherFileSystem:
        return with(Status::crossesFileSystems, failure.error, failure.path);
    case TrashFolder::Failure::Reason::mountPoint:
        return with(Status::trashIsMountPoint, 0, failure.path);
    case TrashFolder::Failure::Reason::unusable:
        break;
    }
    return with(Status::noTrash, failure.error, failure.path);
}

// The folder still lies where it was confirmed and the item in it is the same object.
std::optional<Outcome> stillInPlace(int folder, const ScannedItem& confirmed, struct stat& item)
{
    const std::optional<std::string> where = NoLinkPath::kernelPath(folder);
    if (!where)
        return with(Status::failed, errno);
    if (*where != confirmed.folder)
        return with(Status::changed);
    if (::fstatat(folder, confirmed.name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? with(Status::missing) : with(Status::failed, errno);
    if (identityOf(item) != confirmed.identity)
        return with(Status::changed);
    return std::nullopt;
}

// What the rename took to "files/`name`" must be the item confirmed. Another object
// exchanged for it after the last look goes back under the item's name, never over an
// entry that took that name meanwhile, and its record is taken back; when it cannot go
// back it stays in the Trash with its record, so that it can be restored from there.
std::optional<Outcome> sendBackIfOther(int folder, const ScannedItem& confirmed, const TrashFolder& trash,
                                       const std::string& name, const std::string& infoName)
{
    struct stat arrived;
    if (::fstatat(trash.files.get(), name.c_str(), &arrived, AT_SYMLINK_NOFOLLOW) == 0
        && identityOf(arrived) == confirmed.identity)
        return std::nullopt;
    if (::renameat2(trash.files.get(), name.c_str(), folder, confirmed.name.c_str(), RENAME_NOREPLACE) == 0) {
        ::unlinkat(trash.info.get(), infoName.c_str(), 0);
        return with(Status::changed);
    }
    Outcome outcome = with(Status::otherObjectTrashed, errno, trash.path);
    outcome.trashedAs = name;
    return outcome;
}

// Creates info/NAME.trashinfo holding `record`: true when written; false with errno set,
// EEXIST when the name is taken. Nothing is left behind on failure.
bool writeRecord(int infoFolder, const std::string& infoName, const std::string& record)
{
    const int fd = ::openat(infoFolder, infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const int error = writeAll(fd, record);
    // A network file system may report a failed write only when the file is closed.
    if (::close(fd) != 0 && error == 0) {
        const int closeError = errno;
        ::unlinkat(infoFolder, infoName.c_str(), 0);
        errno = closeError;
        return false;
    }
    if (error != 0) {
        ::unlinkat(infoFolder, infoName.c_str(), 0);
        errno = error;
    }
    return error == 0;
}

// Renames without ever replacing an entry of files/. File systems without RENAME_NOREPLACE
// get a look first: only the user can write there, so nothing slips in between.
int renameWithoutReplacing(int fromFolder, const std::string& from, int toFolder, const std::string& to)
{
    if (::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    struct stat st;
    if (::fstatat(toFolder, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0 ? 0 : errno;
}

std::string recordedPath(const std::string& location, const std::string& topDir)
{
    if (topDir.empty())
        return location;
    return location.substr(topDir == "/" ? 1 : topDir.size() + 1);
}

Outcome place(int folder, const ScannedItem& confirmed, const std::string& location, const TrashFolder& trash,
              const Hooks& hooks)
{
    const std::string record = TrashInfo::record(recordedPath(location, trash.topDir), std::time(nullptr));
    for (int attempt = 0; attempt < maxNames; ++attempt) {
        const std::string name = TrashInfo::candidateName(confirmed.name, attempt);
        const std::string infoName = name + std::string(TrashInfo::suffix);
        if (!writeRecord(trash.info.get(), infoName, record)) {
            if (errno == EEXIST)
                continue;
            return with(Status::failed, errno, trash.path);
        }
        // The last look, right before the rename.
        struct stat item;
        const std::optional<Outcome> stopped = stillInPlace(folder, confirmed, item);
        if (!stopped && hooks.betweenLastLookAndRename)
            hooks.betweenLastLookAndRename();
        const int error = stopped ? 0 : renameWithoutReplacing(folder, confirmed.name, trash.files.get(), name);
        if (!stopped && error == 0) {
            if (std::optional<Outcome> other = sendBackIfOther(folder, confirmed, trash, name, infoName))
                return *other;
            Outcome outcome = with(Status::moved, 0, trash.path);
            outcome.trashedAs = name;
            return outcome;
        }
        ::unlinkat(trash.info.get(), infoName.c_str(), 0);
        if (stopped)
            return *stopped;
        if (error == EEXIST)
            continue; // an entry of files/ without a record
        if (error == EXDEV)
            return with(Status::crossesFileSystems, 0, trash.path);
        return error == ENOENT ? with(Status::missing) : with(Status::failed, error, trash.path);
    }
    return with(Status::failed, EEXIST, trash.path);
}

} // namespace

Outcome run(const ScannedItem& confirmed, const Judge& judge, const Hooks& hooks)
{
    const ScannedItem::Reached reached = ScannedItem::reach(confirmed.scanned, confirmed.relative, confirmed.record);
    if (reached.failure != ScannedItem::Failure::none)
        return unreached(reached);
    const int folder = reached.folder.get();
    struct stat item;
    if (std::optional<Outcome> changed = stillInPlace(folder, confirmed, item))
        return *changed;
    const std::string location = confirmed.location();
    if (judge) {
        if (std::optional<QString> refusal = judge(location)) {
            Outcome outcome = with(Status::refused);
            outcome.refusal = *refusal;
            return outcome;
        }
    }
    if (hooks.betweenVerdictAndRename)
        hooks.betweenVerdictAndRename();

    struct stat folderStat;
    if (::fstat(folder, &folderStat) != 0)
        return with(Status::failed, errno);
    if (folderStat.st_dev != item.st_dev) // the item is another file system's mount point
        return with(Status::crossesFileSystems);
    TrashFolder::Failure failure;
    const std::optional<TrashFolder> trash = TrashFolder::forItem(item.st_dev, confirmed.folder, failure);
    if (!trash)
        return unprepared(failure);
    return place(folder, confirmed, location, *trash, hooks);
}

void start(ScannedItem confirmed, Judge judge, QObject* context, Completion completion, Options options)
{
    std::shared_ptr<TrashDelivery::Mailbox> mailbox =
        TrashDelivery::await(context, std::move(completion), options.timeout);
    try {
        std::thread([confirmed = std::move(confirmed), judge = std::move(judge), hooks = std::move(options.hooks),
                     mailbox] {
            Outcome outcome;
            try {
                outcome = run(confirmed, judge, hooks);
            } catch (...) { // an exception must not end the process from a thread of its own
                outcome = with(Status::failed, EIO);
            }
            mailbox->post(outcome);
        }).detach();
    } catch (const std::system_error& error) {
        mailbox->post(with(Status::failed, error.code().value()));
    }
}

} // namespace TrashMove
