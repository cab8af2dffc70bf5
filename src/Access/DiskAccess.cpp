/*
 * Only the probe reaches the disk here; the other two are fixed answers that need no system call.
 */
#include "Access/DiskAccess.h"

#include <QFile>

#include <dirent.h>

namespace DiskAccess {

bool hasFullDiskAccess() { return true; }

bool probe(const QString& folder)
{
    DIR* stream = opendir(QFile::encodeName(folder).constData());
    if (!stream)
        return false;
    closedir(stream);
    return true;
}

void openFullDiskAccessSettings() {}

} // namespace DiskAccess
