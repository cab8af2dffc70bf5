#include "Support/ScannedFolders.h"

#include "Platform/NoLinkPath.h"

#include <fcntl.h>

std::optional<ScannedFolder> scannedFolderAt(const std::string& path)
{
    const Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return std::nullopt;
    const std::optional<std::string> where = NoLinkPath::kernelPath(folder.get());
    if (!where)
        return std::nullopt;
    return ScannedFolder::of(folder.get(), *where);
}
