#include "UI/Bars/PresentationButton.h"

#include "Model/DisplaySettings.h"
#include "Model/Localization.h"
#include "UI/Menus/PresentationMenu.h"

PresentationButton::PresentationButton(QWidget* parent)
    : GhostButton({}, QStringLiteral("paintpalette"), parent)
{
    connect(this, &GhostButton::clicked, this, &PresentationButton::showMenu);
    connect(&Localizer::shared(), &Localizer::languageChanged, this, &PresentationButton::retranslate);
    retranslate();
}

void PresentationButton::retranslate()
{
    setText(translated(QStringLiteral("Affichage")));
    setToolTip(translated(
        QStringLiteral("Choisir ce qui donne leur couleur aux secteurs, et afficher ou non l'espace libre")));
    updateGeometry();
}

void PresentationButton::showMenu()
{
    if (menu_)
        menu_->close();
    DisplaySettings& display = DisplaySettings::shared();
    menu_ = new EntryMenu(PresentationMenu::entries(display, Localizer::shared()), display.effectiveScheme(), this);
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    menu_->popup(mapToGlobal(rect().bottomLeft()));
}
