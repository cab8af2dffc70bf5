/*
 * Finds a real path from a path alone or for an open descriptor, where a candidate is accepted
 * only if its device and inode match the descriptor's.
 */
#include "Scan/RealPath.h"

#include "Platform/NoLinkPath.h"
#include "Platform/Paths.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace {

bool isSameObject(const std::string& path, int fd)
{
    struct stat a, b;
    return ::stat(path.c_str(), &a) == 0 && ::fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::string realPathOf(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return Paths::standardize(path);
    std::string out(resolved);
    std::free(resolved);
    return out;
}

std::string realPathOf(int fd, const std::string& path)
{
    const std::optional<std::string> named = NoLinkPath::kernelPath(fd);
    if (named && named->starts_with('/') && isSameObject(*named, fd))
        return *named;
    std::string resolved = realPathOf(path);
    // When the resolved path leads to another object, the path comes back as given, without a
    // check of its own.
    return isSameObject(resolved, fd) ? resolved : path;
}
