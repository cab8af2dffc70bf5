#pragma once

#include "Model/DisplaySettings.h"
#include "Model/Localization.h"
#include "UI/Menus/MenuEntry.h"

// The top bar's "Affichage" menu: what colours the sectors, whether the volume's free space
// is drawn, the appearance and the language, each option checked when in force. Choosing
// one sets the shared setting, whose owner stores it and whose followers redraw.
namespace PresentationMenu {

MenuEntries entries(DisplaySettings& display, Localizer& localizer);

// What the menu bar's "Affichage" says too, in French (to be translated), or for the
// language's own name as it stands in every language.
inline constexpr const char* freeSpaceText = "Afficher l'espace libre du volume";
const char* themeText(ThemeMode mode);
QString languageName(Language language);

} // namespace PresentationMenu
