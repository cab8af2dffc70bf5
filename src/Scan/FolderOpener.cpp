#include "Scan/FolderOpener.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// A step on the way: searched, never read.
constexpr int stepFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Longest piece handed to one openat2 call, below the kernel's PATH_MAX.
constexpr size_t longestPiece = PATH_MAX - 1;

int closeKeepingErrno(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
}

} // namespace

FolderOpener::FolderOpener(int rootFd, Mode mode)
    : rootFd_(rootFd)
    , openat2Missing_(mode == Mode::componentWise)
{
}

int FolderOpener::openChild(int parentFd, const char* name)
{
    return ::openat(parentFd, name, folderFlags);
}

int FolderOpener::open(std::string_view relative) const
{
    if (relative.empty())
        return ::openat(rootFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!openat2Missing_.load(std::memory_order_relaxed)) {
        const int fd = openat2Beneath(rootFd_, relative, true);
        if (fd >= 0 || errno != ENOSYS)
            return fd;
        openat2Missing_.store(true, std::memory_order_relaxed);
    }
    return componentWise(rootFd_, relative);
}

int FolderOpener::openat2Beneath(int fd, std::string_view relative, bool lastIsTarget) const
{
    // A path longer than the kernel takes goes in pieces, each beneath the one before.
    if (relative.size() > longestPiece) {
        const size_t cut = relative.rfind('/', longestPiece);
        if (cut == std::string_view::npos || cut == 0) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int step = openat2Beneath(fd, relative.substr(0, cut), false);
        if (step < 0)
            return -1;
        const int result = openat2Beneath(step, relative.substr(cut + 1), lastIsTarget);
        if (result < 0)
            return closeKeepingErrno(step);
        ::close(step);
        return result;
    }
    open_how how{};
    how.flags = uint64_t(lastIsTarget ? folderFlags : stepFlags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    char path[PATH_MAX];
    relative.copy(path, relative.size());
    path[relative.size()] = '\0';
    for (;;) {
        const long result = ::syscall(SYS_openat2, fd, path, &how, sizeof how);
        // EAGAIN: a rename raced the lookup and the kernel could not vouch for it.
        if (result >= 0 || (errno != EAGAIN && errno != EINTR))
            return int(result);
    }
}

int FolderOpener::componentWise(int fd, std::string_view relative) const
{
    int at = fd;
    for (;;) {
        const size_t slash = relative.find('/');
        const std::string name(relative.substr(0, slash));
        const bool last = slash == std::string_view::npos;
        const int next = ::openat(at, name.c_str(), last ? folderFlags : stepFlags);
        if (at != fd) {
            if (next < 0)
                return closeKeepingErrno(at);
            ::close(at);
        }
        if (next < 0 || last)
            return next;
        at = next;
        relative.remove_prefix(slash + 1);
    }
}
