#pragma once

#include "Model/Localization.h"

#include <QString>

#include <optional>

// What the window says on Linux where the French source text names a thing of another
// system (its file manager, its command key, its protected folders, its disk's name) or
// where the desktop needs words of its own (its menus, a session without a display). Keyed
// by the French source text, with a French and an English wording; Localizer::translate
// looks here before the English table.
namespace LinuxWordings {

// The wording of `french` in `language`, or none when the text needs no Linux wording.
std::optional<QString> lookup(const QString& french, Language language);

} // namespace LinuxWordings
