#include "Access/TreeRemoval.h"

#include "Platform/NoLinkPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <vector>

namespace {

constexpr int readFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool isLocked(int at, const char* name)
{
    struct statx sx;
    return ::statx(at, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE, &sx) == 0
        && (sx.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND));
}

} // namespace

bool TreeRemoval::Place::isSame(const Place& other) const
{
    return device == other.device && inode == other.inode && mount == other.mount;
}

bool TreeRemoval::Place::isOnMountOf(const Place& other) const
{
    return device == other.device && (mount == 0 || other.mount == 0 || mount == other.mount);
}

std::optional<TreeRemoval::Place> TreeRemoval::placeOf(int at, const char* name)
{
    struct statx sx;
    const int flags = AT_SYMLINK_NOFOLLOW | (*name ? 0 : AT_EMPTY_PATH);
    if (::statx(at, name, flags, STATX_TYPE | STATX_MODE | STATX_UID | STATX_INO | STATX_MNT_ID, &sx) != 0)
        return std::nullopt;
    return Place{sx.stx_mode, sx.stx_uid, makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino,
                 (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : 0};
}

// A folder on the way down, the deepest last.
struct TreeRemoval::Level {
    std::string name;
    Place place;
    DIR* dir = nullptr;           // while there is room to keep it open
    std::set<std::string> stayed; // its entries that resisted: not tried again
};

// One entry's removal, depth first.
class TreeRemoval::Walk {
public:
    Walk(int top, const Place& topPlace)
        : top_(top)
        , topPlace_(topPlace)
    {
    }
    ~Walk()
    {
        for (Level& level : levels_)
            if (level.dir)
                ::closedir(level.dir);
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    std::optional<Resisted> run(const std::string& name)
    {
        if (enter(top_, name) != Step::entered)
            return resisted_;
        while (!levels_.empty()) {
            const size_t current = levels_.size() - 1;
            const int fd = deepestFolder();
            if (fd < 0) { // it cannot be read again: it stays, and the folders above it
                const int error = errno;
                stay(pathOf(current) + levels_[current].name, error);
                leave(false);
                continue;
            }
            errno = 0;
            if (const dirent* e = ::readdir(levels_[current].dir)) {
                const std::string entry = e->d_name;
                if (entry != "." && entry != ".." && !levels_[current].stayed.contains(entry)
                    && enter(fd, entry) == Step::stayed)
                    levels_[current].stayed.insert(entry);
                continue;
            }
            leave(true);
        }
        return resisted_;
    }

private:
    enum class Step { gone, entered, stayed };

    // Deletes what is not a folder; a folder is entered, to be emptied first.
    Step enter(int at, const std::string& name)
    {
        const std::optional<Place> place = placeOf(at, name.c_str());
        if (!place)
            return errno == ENOENT ? Step::gone : stay(itemPath(name), errno);
        if (!S_ISDIR(place->mode)) {
            if (::unlinkat(at, name.c_str(), 0) == 0 || errno == ENOENT)
                return Step::gone;
            const int error = errno;
            return stay(itemPath(name), error, isLocked(at, name.c_str()));
        }
        if (!place->isOnMountOf(topPlace_))
            return stay(itemPath(name), EXDEV);
        openUpToTheUser(at, name, *place);
        makeRoom();
        const int fd = ::openat(at, name.c_str(), readFlags);
        if (fd < 0) { // an unreadable folder may still be empty
            const int error = errno;
            if (::unlinkat(at, name.c_str(), AT_REMOVEDIR) == 0)
                return Step::gone;
            return stay(itemPath(name), error);
        }
        const std::optional<Place> opened = placeOf(fd, "");
        DIR* dir = opened && opened->isSame(*place) ? ::fdopendir(fd) : nullptr;
        if (!dir) {
            const int error = errno;
            ::close(fd);
            return stay(itemPath(name), error);
        }
        levels_.push_back({name, *place, dir, {}});
        return Step::entered;
    }

    // Removes the deepest folder, once listed to its end (`listed`), from its parent.
    void leave(bool listed)
    {
        Level done = std::move(levels_.back());
        if (done.dir)
            ::closedir(done.dir);
        levels_.pop_back();
        const int parent = levels_.empty() ? top_ : deepestFolder();
        if (listed && parent >= 0
            && (::unlinkat(parent, done.name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT))
            return;
        const int error = errno;
        if (listed && done.stayed.empty()) // nothing inside says why: the folder itself does
            stay(pathOf(levels_.size()) + done.name, error);
        if (!levels_.empty())
            levels_.back().stayed.insert(done.name);
    }

    // The deepest folder, opened again when it was closed to make room. The folders kept open
    // are always the deepest ones, so when it is closed all above it are too: the deepest
    // few are opened again together, the first by its names from the top folder, the others
    // each by its name from the one above, and each must be the same folder. -1 with errno
    // set when one cannot be.
    int deepestFolder()
    {
        const size_t last = levels_.size() - 1;
        if (levels_[last].dir)
            return ::dirfd(levels_[last].dir);
        const size_t first = last + 1 - std::min(last + 1, openFolders / 2);
        std::string names;
        for (size_t i = 0; i <= first; ++i)
            names.append(i ? "/" : "").append(levels_[i].name);
        for (size_t i = first; i <= last; ++i) {
            Descriptor fd = i == first ? NoLinkPath::openBeneath(top_, names, readFlags)
                                       : Descriptor(::openat(::dirfd(levels_[i - 1].dir), levels_[i].name.c_str(),
                                                             readFlags));
            const std::optional<Place> opened = fd ? placeOf(fd.get(), "") : std::nullopt;
            if (!opened || !opened->isSame(levels_[i].place)) {
                errno = fd ? ESTALE : errno;
                return -1;
            }
            levels_[i].dir = ::fdopendir(fd.get());
            if (!levels_[i].dir)
                return -1;
            fd.release();
        }
        return ::dirfd(levels_[last].dir);
    }

    // Keeps fewer than `openFolders` folders open: the shallowest open one goes.
    void makeRoom()
    {
        size_t open = 0;
        for (const Level& level : levels_)
            open += level.dir != nullptr;
        for (Level& level : levels_) {
            if (open < openFolders)
                break;
            if (level.dir) {
                ::closedir(level.dir);
                level.dir = nullptr;
                --open;
            }
        }
    }

    // A folder of the user's own that the user may not write, enter or read cannot be
    // emptied: it is opened up to the user (only), checked to be the folder looked at.
    static void openUpToTheUser(int at, const std::string& name, const Place& place)
    {
        if (place.owner != ::geteuid() || (place.mode & S_IRWXU) == S_IRWXU)
            return;
        const Descriptor folder(::openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        const std::optional<Place> opened = folder ? placeOf(folder.get(), "") : std::nullopt;
        if (!opened || !opened->isSame(place))
            return;
        const std::string self = "/proc/self/fd/" + std::to_string(folder.get());
        ::chmod(self.c_str(), (place.mode & 07777) | S_IRWXU);
    }

    // The path below the top folder of the levels before `count`, each followed by "/".
    std::string pathOf(size_t count) const
    {
        std::string path;
        for (size_t i = 0; i < count && i < levels_.size(); ++i)
            path.append(levels_[i].name).append("/");
        return path;
    }
    std::string itemPath(const std::string& name) const { return pathOf(levels_.size()) + name; }

    Step stay(std::string item, int error, bool locked = false)
    {
        if (!resisted_)
            resisted_ = Resisted{std::move(item), error, locked};
        return Step::stayed;
    }

    int top_;
    Place topPlace_;
    std::vector<Level> levels_;
    std::optional<Resisted> resisted_;
};

TreeRemoval::TreeRemoval(int folder, const Place& place)
    : folder_(folder)
    , place_(place)
{
}

std::optional<TreeRemoval::Resisted> TreeRemoval::remove(const std::string& name)
{
    return Walk(folder_, place_).run(name);
}
