#pragma once

#include <QString>

// Keeps the user's own settings out of reach: XDG_CONFIG_HOME points at a temporary folder,
// made once per test program before main() and removed at exit. Including this header is
// enough; Defaults::store() then opens its file inside that folder.
namespace TempConfig {

// Idempotent; gives the folder.
QString install();

inline const QString folder = install();

} // namespace TempConfig
