#include "Scan/DisplayName.h"

#include "Platform/Paths.h"
#include "Scan/VolumeInfo.h"

QString displayName(const std::string& path)
{
    if (path == "/") {
        const auto volume = VolumeInfo::forPath("/");
        return volume ? volume->name : VolumeInfo::unlabelledName();
    }
    return QString::fromStdString(Paths::lastComponent(path));
}
