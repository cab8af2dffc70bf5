#include "Scan/DisplayName.h"

#include "Model/Utf8.h"
#include "Platform/Paths.h"
#include "Scan/VolumeInfo.h"

QString displayName(const std::string& path)
{
    if (path == "/") {
        const auto volume = VolumeInfo::forPath("/");
        return volume ? volume->shownName() : VolumeInfo::unlabelledName();
    }
    return Utf8::readable(Paths::lastComponent(path));
}
