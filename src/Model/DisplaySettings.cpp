/*
 * Holds the display preferences, loads them from the settings file and announces changes by
 * signals. A setter updates its field, emits, and, for a persistent preference, writes to the
 * store last. Theme changes go on to the application's appearance, after which the system's dark
 * flag is read again. effectiveScheme combines theme and flag into the scheme to draw with.
 */
#include "Model/DisplaySettings.h"

#include "Platform/Appearance.h"
#include "Platform/Defaults.h"

#include <QPointer>

namespace ColorModes {

QString id(ColorMode mode)
{
    // Indexed by the enum's value, so the order must follow the declaration of ColorMode.
    static const char* const ids[] = {"position", "type"};
    return QString::fromLatin1(ids[int(mode)]);
}

std::optional<ColorMode> fromId(const QString& id)
{
    // Searching through id() keeps each spelling in one place; unknown or empty text matches
    // nothing.
    for (ColorMode mode : allCases) {
        if (ColorModes::id(mode) == id)
            return mode;
    }
    return std::nullopt;
}

} // namespace ColorModes

namespace ThemeModes {

QString id(ThemeMode mode)
{
    static const char* const ids[] = {"system", "light", "dark"};
    return QString::fromLatin1(ids[int(mode)]);
}

std::optional<ThemeMode> fromId(const QString& id)
{
    for (ThemeMode mode : allCases) {
        if (ThemeModes::id(mode) == id)
            return mode;
    }
    return std::nullopt;
}

} // namespace ThemeModes

namespace {

// Only a stored text counts; anything else reads as no value.
QString storedText(const SettingsFile& store, const char* key)
{
    const QVariant stored = store.value(key);
    return stored.typeId() == QMetaType::QString ? stored.toString() : QString();
}

// A Boolean as the settings file may hold it; anything else is the default.
bool storedBool(const SettingsFile& store, const char* key, bool fallback)
{
    // toString turns a real Boolean into "true" or "false", so both typed and textual values are
    // understood; a missing key gives empty text and the default.
    const QString text = store.value(key).toString();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

} // namespace

// Unknown or missing ids fall back to position and dark. The theme is only loaded here: applying
// it takes a call to applyAppearance.
DisplaySettings::DisplaySettings(SettingsFile& store, QObject* parent)
    : QObject(parent)
    , store_(store)
    , colorMode_(ColorModes::fromId(storedText(store, colorModeKey)).value_or(ColorMode::position))
    , showFreeSpace_(storedBool(store, showFreeSpaceKey, true))
    , themeMode_(ThemeModes::fromId(storedText(store, themeModeKey)).value_or(ThemeMode::dark))
    , systemIsDark_(readSystemAppearance())
{
}

DisplaySettings& DisplaySettings::shared()
{
    static DisplaySettings instance(Defaults::store());
    return instance;
}

void DisplaySettings::setColorMode(ColorMode mode)
{
    // The field changes before the signal, so a directly connected slot that calls colorMode()
    // sees the new value.
    colorMode_ = mode;
    emit colorModeChanged(mode);
    store_.setValue(colorModeKey, ColorModes::id(mode));
}

void DisplaySettings::setShowFreeSpace(bool show)
{
    showFreeSpace_ = show;
    emit showFreeSpaceChanged(show);
    store_.setValue(showFreeSpaceKey, show);
}

void DisplaySettings::setHighlighted(std::optional<FileCategory> category)
{
    highlighted_ = category;
    emit highlightedChanged(category);
}

void DisplaySettings::setThemeMode(ThemeMode mode)
{
    themeMode_ = mode;
    emit themeModeChanged(mode);
    store_.setValue(themeModeKey, ThemeModes::id(mode));
    applyAppearance();
}

void DisplaySettings::setSystemIsDark(bool dark)
{
    systemIsDark_ = dark;
    emit systemIsDarkChanged(dark);
}

void DisplaySettings::applyAppearance()
{
    // Left empty, it means follow the system.
    std::optional<bool> forceDark;
    if (themeMode_ != ThemeMode::system)
        forceDark = themeMode_ == ThemeMode::dark;
    Appearance::apply(forceDark);
    setSystemIsDark(readSystemAppearance());
}

bool DisplaySettings::readSystemAppearance()
{
    return Appearance::systemIsDark();
}

ColorScheme DisplaySettings::effectiveScheme() const
{
    switch (themeMode_) {
    case ThemeMode::light:
        return ColorScheme::light;
    case ThemeMode::dark:
        return ColorScheme::dark;
    // Leaves the switch for the system flag; without a default label, compilers can warn when a
    // new mode is not handled.
    case ThemeMode::system:
        break;
    }
    return systemIsDark_ ? ColorScheme::dark : ColorScheme::light;
}

void DisplaySettings::observeSystemAppearance()
{
    // The QPointer becomes null when the settings object is destroyed, so a callback that outlives
    // it does nothing.
    Appearance::observe([self = QPointer<DisplaySettings>(this)] {
        if (self)
            self->setSystemIsDark(readSystemAppearance());
    });
}
