#pragma once

#include <QString>

namespace MenuTitle {

// A menu bar title whose first letter opens it with Alt, in either language ("&Fichier",
// "&File").
QString withMnemonic(const QString& title);

} // namespace MenuTitle
