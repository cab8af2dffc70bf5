/*
 * Picks the name to show by trying cases in order: the root's volume, then a Linux wording for the
 * folder, then the last path component made readable.
 */
#include "Scan/DisplayName.h"

#include "Model/LinuxWordings.h"
#include "Model/Utf8.h"
#include "Platform/Paths.h"
#include "Scan/VolumeInfo.h"

QString displayName(const std::string& path)
{
    if (path == "/") {
        const auto volume = VolumeInfo::forPath("/");
        return volume ? volume->shownName() : VolumeInfo::unlabelledName();
    }
    if (std::optional<QString> name = LinuxWordings::folderName(path))
        return *name;
    return Utf8::readable(Paths::lastComponent(path));
}
