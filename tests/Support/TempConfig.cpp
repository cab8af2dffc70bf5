/*
 * Points XDG_CONFIG_HOME at a temporary folder on the first call; later calls return the same
 * path, as the statics initialise once.
 */
#include "Support/TempConfig.h"

#include <QTemporaryDir>

#include <cstdlib>

namespace TempConfig {

QString install()
{
    static const QString path = [] {
        static QTemporaryDir dir;
        if (!dir.isValid())
            std::abort();
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        return dir.path();
    }();
    return path;
}

} // namespace TempConfig
