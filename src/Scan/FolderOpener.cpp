/*
 * Opens folders by their path below rootFd_ without following links. open() tries openat2 until it
 * proves unavailable, then goes component by component for good. The flag that remembers this only
 * ever turns from false to true, so threads racing on it at worst repeat a failed attempt.
 */
#include "Scan/FolderOpener.h"

#include "Platform/Descriptor.h"
#include "Platform/NoLinkPath.h"

#include <fcntl.h>
#include <linux/openat2.h>

#include <cerrno>
#include <climits>
#include <string>

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// A step on the way: searched, never read.
constexpr int stepFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Longest piece handed to one openat2 call, below the kernel's PATH_MAX.
constexpr size_t longestPiece = PATH_MAX - 1;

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
    // Opens the root anew, so the caller gets a descriptor of its own to close and rootFd_ keeps
    // its read position.
    if (relative.empty())
        return ::openat(rootFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!openat2Missing_.load(std::memory_order_relaxed)) {
        const int fd = openat2Beneath(rootFd_, relative, true);
        // Other errors, such as a link in the way, are the final answer and must not lead to a
        // second attempt.
        if (fd >= 0 || !NoLinkPath::openat2Unavailable(errno))
            return fd;
        openat2Missing_.store(true, std::memory_order_relaxed);
    }
    return NoLinkPath::openByComponents(rootFd_, relative, folderFlags).release();
}

int FolderOpener::openat2Beneath(int fd, std::string_view relative, bool lastIsTarget) const
{
    // A path longer than the kernel takes goes in pieces, each beneath the one before.
    if (relative.size() > longestPiece) {
        // Looks for the last slash at index 4095 or before, so the first piece has at most 4095
        // bytes; a single name longer than that cannot be split and fails.
        const size_t cut = relative.rfind('/', longestPiece);
        if (cut == std::string_view::npos || cut == 0) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const Descriptor step(openat2Beneath(fd, relative.substr(0, cut), false));
        if (!step)
            return -1;
        return openat2Beneath(step.get(), relative.substr(cut + 1), lastIsTarget);
    }
    return NoLinkPath::openat2WithoutLinks(fd, std::string(relative).c_str(), lastIsTarget ? folderFlags : stepFlags,
                                           RESOLVE_BENEATH);
}
