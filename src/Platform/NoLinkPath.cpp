/*
 * Opens paths while refusing symbolic links on the way. openat2 resolves a path inside the kernel;
 * where that call is unavailable, openBeneath and openFolder fall back to openByComponents, which
 * opens each name from the descriptor of the folder before it. A failed open gives an empty
 * Descriptor and leaves the reason in errno.
 */
#include "Platform/NoLinkPath.h"

#include "Platform/Paths.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <vector>

namespace NoLinkPath {

namespace {

constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
// A step on the way: searched, never read.
constexpr int stepFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Longest piece handed to one openat2 call, below the kernel's PATH_MAX.
constexpr size_t longestPiece = PATH_MAX - 1;

// Opens a path too long for one call in pieces: the front part becomes a step, and the remainder
// is opened from it by recursion. The step's closing keeps errno, so an inner failure still
// reaches the caller.
int openat2Beneath(int dirFd, std::string_view relative, int flags)
{
    if (relative.size() > longestPiece) {
        const size_t cut = relative.rfind('/', longestPiece);
        // With no slash in reach, or only a leading one, there is no front part to open.
        if (cut == std::string_view::npos || cut == 0) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const Descriptor step(openat2Beneath(dirFd, relative.substr(0, cut), stepFlags));
        if (!step)
            return -1;
        return openat2Beneath(step.get(), relative.substr(cut + 1), flags);
    }
    return openat2WithoutLinks(dirFd, relative.empty() ? "." : std::string(relative).c_str(), flags,
                               RESOLVE_BENEATH);
}

} // namespace

int openat2WithoutLinks(int dirFd, const char* path, int flags, std::uint64_t resolve)
{
#ifdef SYS_openat2
    open_how how{};
    how.flags = std::uint64_t(flags);
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | resolve;
    for (;;) {
        const long fd = ::syscall(SYS_openat2, dirFd, path, &how, sizeof how);
        // EAGAIN: a rename raced the lookup and the kernel could not vouch for it.
        if (fd >= 0 || (errno != EAGAIN && errno != EINTR))
            return int(fd);
    }
#else
    // The same errno as a kernel without the call, so callers take the same fallback.
    errno = ENOSYS;
    return -1;
#endif
}

bool openat2Unavailable(int error)
{
    // EPERM counts too, since a seccomp filter may refuse a system call that way.
    return error == ENOSYS || error == EPERM;
}

Descriptor openByComponents(int dirFd, std::string_view path, int lastFlags)
{
    const std::vector<std::string_view> names = Paths::components(path);
    if (names.empty())
        return Descriptor(::openat(dirFd, ".", lastFlags));
    Descriptor folder;
    // For "a/b/c", "a" and "b" are opened with stepFlags and "c" with lastFlags. The folder before
    // is closed only once the next open has returned.
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name(names[i]);
        // A link met here opens as the link itself, which O_DIRECTORY turns into ENOTDIR.
        folder = Descriptor(
            ::openat(folder ? folder.get() : dirFd, name.c_str(), i + 1 == names.size() ? lastFlags : stepFlags));
        if (!folder)
            break;
    }
    return folder;
}

Descriptor openBeneath(int dirFd, std::string_view relative, int flags)
{
    // The walk would climb where openat2 refuses: ".." is never a way down.
    for (std::string_view name : Paths::components(relative)) {
        if (name == "..") {
            // The errno openat2 gives for leaving the folder under RESOLVE_BENEATH. Even "a/../b",
            // which would stay inside, is refused.
            errno = EXDEV;
            return Descriptor();
        }
    }
    const int fd = openat2Beneath(dirFd, relative, flags);
    // Only an unavailable call leads to the walk; an answer such as ENOENT or ELOOP is final.
    if (fd >= 0 || !openat2Unavailable(errno))
        return Descriptor(fd);
    return openByComponents(dirFd, relative, flags);
}

Descriptor openFolderByComponents(const std::string& path)
{
    if (!path.starts_with('/')) {
        errno = EINVAL;
        return Descriptor();
    }
    const Descriptor root(::open("/", folderFlags));
    if (!root)
        return Descriptor();
    // O_NOFOLLOW is added for the last name, which is opened with these flags and not with
    // stepFlags.
    return openByComponents(root.get(), path, folderFlags | O_NOFOLLOW);
}

Descriptor openFolder(const std::string& path)
{
    if (!path.starts_with('/')) {
        errno = EINVAL;
        return Descriptor();
    }
    const int fd = openat2WithoutLinks(AT_FDCWD, path.c_str(), folderFlags);
    if (fd >= 0 || !openat2Unavailable(errno))
        return Descriptor(fd);
    return openFolderByComponents(path);
}

std::optional<std::string> kernelPath(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
        if (length < 0)
            return std::nullopt;
        // readlink cuts a long path without an error, so a full buffer may hold only part of it:
        // 255 bytes of 256 are complete, while 256 lead to another try with 512.
        if (size_t(length) < target.size()) {
            target.resize(size_t(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

} // namespace NoLinkPath
