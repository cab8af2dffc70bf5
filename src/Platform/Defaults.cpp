#include "Platform/Defaults.h"

#include <QStandardPaths>

namespace Defaults {

QSettings& store()
{
    static QSettings settings(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Korvex/Korvex.conf",
        QSettings::IniFormat);
    return settings;
}

} // namespace Defaults
