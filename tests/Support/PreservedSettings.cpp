/*
 * Copies the shared settings and each stored key on construction, then puts them back on
 * destruction, so the object must be created before the test changes anything.
 */
#include "Support/PreservedSettings.h"

#include "Platform/Defaults.h"

PreservedSettings::PreservedSettings()
    : language_(Localizer::shared().language())
    , colorMode_(DisplaySettings::shared().colorMode())
    , showFreeSpace_(DisplaySettings::shared().showFreeSpace())
    , highlighted_(DisplaySettings::shared().highlighted())
    , themeMode_(DisplaySettings::shared().themeMode())
    , systemIsDark_(DisplaySettings::shared().systemIsDark())
{
    const SettingsFile& store = Defaults::store();
    for (const QString& key : store.allKeys())
        file_.insert(key, store.value(key));
}

PreservedSettings::~PreservedSettings()
{
    // The objects go first because their setters write to the store; the store is then cleared and
    // refilled from the copy, which also drops whatever those setters wrote.
    Localizer::shared().setLanguage(language_);
    DisplaySettings& display = DisplaySettings::shared();
    display.setColorMode(colorMode_);
    display.setShowFreeSpace(showFreeSpace_);
    display.setHighlighted(highlighted_);
    display.setThemeMode(themeMode_);
    display.setSystemIsDark(systemIsDark_);

    SettingsFile& store = Defaults::store();
    store.clear();
    for (auto i = file_.cbegin(); i != file_.cend(); ++i)
        store.setValue(i.key(), i.value());
    store.sync();
}
