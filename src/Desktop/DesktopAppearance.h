#pragma once

#include "Desktop/AppearancePortal.h"
#include "Model/Color.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

// The window's appearance on a Linux desktop: the Fusion style with the light or dark
// palette of the interface, and the desktop's dark preference read from the XDG desktop
// portal, or, when no portal answers, from the lightness of the palette the platform gave
// the application. Installed as the Appearance hooks for its lifetime, so that the display
// settings apply and follow it. Needs a QApplication.
class DesktopAppearance : public QObject {
    Q_OBJECT
public:
    explicit DesktopAppearance(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~DesktopAppearance() override;

    bool systemIsDark() const;
    // The scheme of the palette last applied.
    ColorScheme appliedScheme() const { return appliedScheme_; }

private:
    void apply(std::optional<bool> forceDark);
    void onPortalChanged(AppearancePortal::Preference preference);

    AppearancePortal portal_;
    // The platform's palette, before ours replaced it.
    bool platformPaletteIsDark_;
    std::optional<AppearancePortal::Preference> preference_;
    // What the settings last asked for: none follows the desktop.
    std::optional<bool> forcedDark_;
    ColorScheme appliedScheme_ = ColorScheme::light;
    std::vector<std::function<void()>> observers_;
};
