#pragma once

#include <QString>

#include <string>

// The name shown for a scanned folder: its last component (the whole path when that is
// empty); the root folder is named after its volume, or VolumeInfo::unlabelledName() when
// none is reported; the Trash's "files" folder as LinuxWordings::folderName says.
QString displayName(const std::string& path);
