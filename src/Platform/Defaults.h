#pragma once

#include <QSettings>

// The user's preferences: ~/.config/Korvex/Korvex.conf (under $XDG_CONFIG_HOME when set),
// keys named "korvex.<name>". Created on first use and kept for the whole process.
namespace Defaults {
QSettings& store();
}
