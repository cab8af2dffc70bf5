#pragma once

#include "UI/MenuEntry.h"

class DisplaySettings;
class Localizer;

// The top bar's "Affichage" menu: what colours the sectors, whether the volume's free space
// is drawn, the appearance and the language, each option checked when in force. Choosing
// one sets the shared setting, whose owner stores it and whose followers redraw.
namespace PresentationMenu {

MenuEntries entries(DisplaySettings& display, Localizer& localizer);

} // namespace PresentationMenu
