#pragma once

#include "Model/Localization.h"

#include <QString>

#include <optional>
#include <string_view>

// What the window says on Linux where the French source text names a thing of another
// system (its file manager, its command key, its protected folders, its disk's name), names
// a part of the chart otherwise than the chart does, or where the desktop needs words of its
// own (its menus, a session without a display). Keyed by the French source text, with a
// French and an English wording; Localizer::translate looks here before the English table.
namespace LinuxWordings {

// The wording of `french` in `language`, or none when the text needs no Linux wording.
std::optional<QString> lookup(const QString& french, Language language);

// The name a folder is shown by where its own last component names a piece of the Linux
// layout rather than the folder: the user's Trash keeps its items in "files", and that
// folder is the Trash, shown by the Trash folder's own name. None for any other folder.
std::optional<QString> folderName(std::string_view path);

} // namespace LinuxWordings
