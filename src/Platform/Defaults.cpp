/*
 * Creates the one settings object on the first call and returns the same reference afterwards.
 */
#include "Platform/Defaults.h"

#include <QStandardPaths>

namespace Defaults {

SettingsFile& store()
{
    static auto* const file = new SettingsFile(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Korvex/Korvex.conf");
    return *file;
}

} // namespace Defaults
