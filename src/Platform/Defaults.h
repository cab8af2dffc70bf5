#pragma once

#include "Platform/SettingsFile.h"

// The user's preferences: ~/.config/Korvex/Korvex.conf (under $XDG_CONFIG_HOME when set),
// keys named "korvex.<name>".
namespace Defaults {

// Read on first use and kept for the whole process; never destroyed, since its writing
// thread may still be at work while the process ends.
SettingsFile& store();

} // namespace Defaults
