/*
 * Builds the display menu as four groups between separators: colours, free space, theme and
 * language. The check marks are read from the settings when entries() runs, so a menu kept after a
 * change would show old ones. The callbacks hold both settings objects by reference, and these
 * must outlive the menu.
 */
#include "UI/Menus/PresentationMenu.h"

#include "Model/DisplaySettings.h"
#include "Model/Localization.h"

#include <span>

namespace PresentationMenu {

namespace {

// One row of a choice table. The text is the French source in UTF-8, translated when the menu is
// built, not here.
template <class Mode>
struct Option {
    Mode mode;
    const char* symbol;
    const char* text;
};

constexpr Option<ColorMode> colorOptions[] = {
    {ColorMode::position, "circle.hexagongrid", "Par position"},
    {ColorMode::type, "doc.on.doc", "Par type de fichier"},
};

constexpr Option<ThemeMode> themeOptions[] = {
    {ThemeMode::system, "circle.lefthalf.filled", "Comme le système"},
    {ThemeMode::light, "sun.max", "Clair"},
    {ThemeMode::dark, "moon", "Sombre"},
};

// A choice list shown inline: one option per value, the one in force checked.
template <class Mode, class Choose>
void addChoices(MenuEntries& menu, std::span<const Option<Mode>> options, Mode current, Choose choose,
                const Localizer& localizer)
{
    // The callback runs after this call has returned, so it takes its own copies of `choose` and
    // of the mode.
    for (const Option<Mode>& o : options)
        menu.push_back(MenuEntry::option(localizer.translate(QString::fromUtf8(o.text)), o.mode == current,
                                         [choose, mode = o.mode] { choose(mode); }, QString::fromUtf8(o.symbol)));
}

} // namespace

MenuEntries entries(DisplaySettings& display, Localizer& localizer)
{
    MenuEntries menu;
    // The mode type is spelled out because it cannot be deduced from an array passed as a
    // std::span.
    addChoices<ColorMode>(menu, colorOptions, display.colorMode(),
                          [&display](ColorMode mode) { display.setColorMode(mode); }, localizer);
    menu.push_back(MenuEntry::separator());
    // The callback reads the setting again when chosen, so it flips the value of that moment, not
    // the one checked here.
    menu.push_back(MenuEntry::option(localizer.translate(QString::fromUtf8(freeSpaceText)),
                                     display.showFreeSpace(),
                                     [&display] { display.setShowFreeSpace(!display.showFreeSpace()); }));
    menu.push_back(MenuEntry::separator());
    addChoices<ThemeMode>(menu, themeOptions, display.themeMode(),
                          [&display](ThemeMode mode) { display.setThemeMode(mode); }, localizer);
    menu.push_back(MenuEntry::separator());
    for (Language language : Languages::allCases)
        menu.push_back(MenuEntry::option(languageName(language), localizer.language() == language,
                                         [&localizer, language] { localizer.setLanguage(language); }));
    return menu;
}

const char* themeText(ThemeMode mode)
{
    // A mode absent from the table gives an empty string, not a null pointer.
    for (const Option<ThemeMode>& o : themeOptions) {
        if (o.mode == mode)
            return o.text;
    }
    return "";
}

QString languageName(Language language)
{
    return language == Language::french ? QStringLiteral("Français") : QStringLiteral("English");
}

} // namespace PresentationMenu
