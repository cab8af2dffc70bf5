/*
 * Keeps a list of absolute paths and answers whether a path is an entry and which entries lie
 * below a folder. The platform tables are built once, on first use, and handed out by reference;
 * host() chooses between them at compile time.
 */
#include "Scan/ExcludedPaths.h"

#include "Platform/Paths.h"

#include <algorithm>

ExcludedPaths::ExcludedPaths(std::vector<std::string> paths)
    : list_(std::move(paths))
{
}

bool ExcludedPaths::contains(std::string_view path) const
{
    // A handful of entries: comparing them beats hashing every folder's path.
    return std::ranges::find(list_, path) != list_.end();
}

std::vector<std::string> ExcludedPaths::below(std::string_view folder) const
{
    // Length of the folder with its separator, which the root already includes: "/private" gives
    // 9, leaving "var/db/lockdown" of "/private/var/db/lockdown"; "/" gives 1, leaving "dev" of
    // "/dev".
    const size_t prefix = folder == "/" ? 1 : folder.size() + 1;
    std::vector<std::string> relative;
    // The length test drops the folder itself, which has nothing after the prefix.
    for (const std::string& path : list_)
        if (path.size() > prefix && Paths::isSameOrBelow(path, folder))
            relative.push_back(path.substr(prefix));
    return relative;
}

const ExcludedPaths& ExcludedPaths::forMacOS()
{
    static const ExcludedPaths table({
        "/System/Volumes/Data",
        "/System/Volumes/Preboot",
        "/System/Volumes/Update",
        "/System/Volumes/Recovery",
        "/System/Volumes/BaseSystem",
        "/System/Volumes/FieldService",
        "/System/Volumes/FieldServiceDiagnostic",
        "/System/Volumes/FieldServiceRepair",
        "/System/Volumes/iSCPreboot",
        "/System/Volumes/xarts",
        "/System/Volumes/Hardware",
        "/Volumes",
        "/dev",
        "/net",
        "/home",
        "/.vol",
        "/private/var/db/lockdown",
    });
    return table;
}

const ExcludedPaths& ExcludedPaths::forLinux()
{
    static const ExcludedPaths table({"/proc", "/sys", "/dev", "/run", "/media", "/mnt", "/net"});
    return table;
}

const ExcludedPaths& ExcludedPaths::host()
{
#ifdef __APPLE__
    return forMacOS();
#else
    return forLinux();
#endif
}
