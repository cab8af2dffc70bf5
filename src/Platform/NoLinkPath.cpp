#include "Platform/NoLinkPath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace NoLinkPath {

namespace {

constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// -1 with ENOSYS where the kernel (or a sandbox's filter) lacks openat2.
int openat2WithoutLinks(const std::string& path)
{
#ifdef SYS_openat2
    open_how how{};
    how.flags = folderFlags;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    return static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
#else
    errno = ENOSYS;
    return -1;
#endif
}

} // namespace

Descriptor openFolderByComponents(const std::string& path)
{
    if (!path.starts_with('/')) {
        errno = EINVAL;
        return Descriptor();
    }
    Descriptor folder(::open("/", folderFlags));
    std::string_view rest(path);
    while (folder && !rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string component(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (component.empty() || component == ".")
            continue;
        // A link met here opens as the link itself, which O_DIRECTORY turns into ENOTDIR.
        folder = Descriptor(::openat(folder.get(), component.c_str(), folderFlags | O_NOFOLLOW));
    }
    return folder;
}

Descriptor openFolder(const std::string& path)
{
    if (!path.starts_with('/')) {
        errno = EINVAL;
        return Descriptor();
    }
    const int fd = openat2WithoutLinks(path);
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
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
        if (size_t(length) < target.size()) {
            target.resize(size_t(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

} // namespace NoLinkPath
