#pragma once

#include "Model/Color.h"
#include "Model/FileCategory.h"
#include "Platform/SettingsFile.h"

#include <QObject>
#include <QString>

#include <optional>

enum class ColorMode { position, type };

namespace ColorModes {
// "position" and "type", in this order.
inline constexpr ColorMode allCases[] = {ColorMode::position, ColorMode::type};
QString id(ColorMode mode);
std::optional<ColorMode> fromId(const QString& id);
} // namespace ColorModes

enum class ThemeMode { system, light, dark };

namespace ThemeModes {
// "system", "light" and "dark", in this order.
inline constexpr ThemeMode allCases[] = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};
QString id(ThemeMode mode);
std::optional<ThemeMode> fromId(const QString& id);
} // namespace ThemeModes

// The window's display preferences. Colour mode, free-space switch and theme persist;
// the highlighted family and the system's dark flag live for the process only.
class DisplaySettings : public QObject {
    Q_OBJECT
public:
    static constexpr const char* colorModeKey = "korvex.colorMode";
    static constexpr const char* showFreeSpaceKey = "korvex.showFreeSpace";
    static constexpr const char* themeModeKey = "korvex.themeMode";

    // Reads the stored preferences once; writes nothing.
    explicit DisplaySettings(SettingsFile& store, QObject* parent = nullptr);
    static DisplaySettings& shared();

    ColorMode colorMode() const { return colorMode_; }
    bool showFreeSpace() const { return showFreeSpace_; }
    std::optional<FileCategory> highlighted() const { return highlighted_; }
    ThemeMode themeMode() const { return themeMode_; }
    bool systemIsDark() const { return systemIsDark_; }

    // The stored ones notify first, then write, even when the value is unchanged.
    void setColorMode(ColorMode mode);
    void setShowFreeSpace(bool show);
    void setHighlighted(std::optional<FileCategory> category);
    // Also applies the new theme to the application.
    void setThemeMode(ThemeMode mode);
    void setSystemIsDark(bool dark);

    // Forces the application's appearance for light and dark, lets it follow the system
    // otherwise, then reads the system's dark flag again.
    void applyAppearance();
    // False when no window installed the appearance hooks.
    static bool readSystemAppearance();
    ColorScheme effectiveScheme() const;
    // Keeps systemIsDark current with every later system theme change.
    void observeSystemAppearance();

signals:
    void colorModeChanged(ColorMode mode);
    void showFreeSpaceChanged(bool show);
    void highlightedChanged(std::optional<FileCategory> category);
    void themeModeChanged(ThemeMode mode);
    void systemIsDarkChanged(bool dark);

private:
    SettingsFile& store_;
    ColorMode colorMode_;
    bool showFreeSpace_;
    std::optional<FileCategory> highlighted_;
    ThemeMode themeMode_;
    bool systemIsDark_;
};
