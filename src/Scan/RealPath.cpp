#include "Scan/RealPath.h"

#include "Platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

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
    char link[PATH_MAX];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(proc.c_str(), link, sizeof link);
    if (length > 0 && length < ssize_t(sizeof link) && link[0] == '/') {
        std::string named(link, size_t(length));
        if (isSameObject(named, fd))
            return named;
    }
    std::string resolved = realPathOf(path);
    return isSameObject(resolved, fd) ? resolved : path;
}
