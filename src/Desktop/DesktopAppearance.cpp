/*
 * Combines the portal's preference, the platform's original palette and the settings' forced
 * choice into one palette for the whole application. The settings reach it through the hooks
 * installed in the constructor, and the portal through its changed signal. Both routes end in
 * apply(), which sets the palette.
 */
#include "Desktop/DesktopAppearance.h"

#include "Desktop/WindowPalette.h"
#include "Platform/Appearance.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

// The platform's palette has to be sampled here, before the first apply() replaces it. The portal
// is read after portal_ is built, which the declaration order of the members guarantees.
DesktopAppearance::DesktopAppearance(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , portal_(std::move(bus))
    , platformPaletteIsDark_(WindowPalette::isDark(QApplication::palette()))
    , preference_(portal_.read())
{
    connect(&portal_, &AppearancePortal::changed, this, &DesktopAppearance::onPortalChanged);
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    Appearance::install({
        .systemIsDark = [this] { return systemIsDark(); },
        .apply = [this](std::optional<bool> forceDark) { apply(forceDark); },
        .observe = [this](std::function<void()> onChange) { observers_.push_back(std::move(onChange)); },
    });
}

DesktopAppearance::~DesktopAppearance()
{
    // The hooks capture this, so they must be gone before the object is.
    Appearance::install({});
}

bool DesktopAppearance::systemIsDark() const
{
    if (preference_ == AppearancePortal::Preference::dark)
        return true;
    if (preference_ == AppearancePortal::Preference::light)
        return false;
    // Reached when the portal gave no answer and also when it answered none. The current palette
    // would be no help, as it may be the one apply() set.
    return platformPaletteIsDark_;
}

void DesktopAppearance::apply(std::optional<bool> forceDark)
{
    forcedDark_ = forceDark;
    appliedScheme_ = forceDark.value_or(systemIsDark()) ? ColorScheme::dark : ColorScheme::light;
    QApplication::setPalette(WindowPalette::make(appliedScheme_));
}

void DesktopAppearance::onPortalChanged(AppearancePortal::Preference preference)
{
    // Stored first, since apply() and the observers may ask systemIsDark(). A forced scheme keeps
    // its palette, yet the observers are still told.
    preference_ = preference;
    if (!forcedDark_)
        apply(std::nullopt);
    for (const auto& onChange : observers_)
        onChange();
}
