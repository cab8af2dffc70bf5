/*
 * Picks the folder to scan at launch by trying the arguments in order.
 */
#include "Session/LaunchFolder.h"

#include <filesystem>

std::optional<std::string> launchFolder(const LaunchArguments& arguments)
{
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& path = arguments[i];
        if (path.starts_with('-'))
            continue;
        // With an error code, a path that cannot be examined counts as no folder instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_directory(path, error))
            return path;
    }
    return std::nullopt;
}
