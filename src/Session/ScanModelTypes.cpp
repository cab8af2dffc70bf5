/*
 * Maps each sidebar tab to a fixed identifier and back, and to a title in the interface language.
 * fromId inverts id by trying it on each entry of allCases, so a tab left out of that array could
 * never be found by its identifier.
 */
#include "Session/ScanModelTypes.h"

#include "Model/Localization.h"

namespace SidebarModes {

QString id(SidebarMode mode)
{
    switch (mode) {
    case SidebarMode::contents:
        return QStringLiteral("contents");
    case SidebarMode::largest:
        return QStringLiteral("largest");
    case SidebarMode::cleanup:
        return QStringLiteral("cleanup");
    case SidebarMode::changes:
        return QStringLiteral("changes");
    }
    return {};
}

std::optional<SidebarMode> fromId(const QString& id)
{
    for (const SidebarMode mode : allCases) {
        if (SidebarModes::id(mode) == id)
            return mode;
    }
    // An empty or unknown identifier matches no tab, and the caller gets no mode.
    return std::nullopt;
}

QString label(SidebarMode mode)
{
    switch (mode) {
    case SidebarMode::contents:
        return translated(QStringLiteral("Contenu"));
    case SidebarMode::largest:
        return translated(QStringLiteral("Plus gros fichiers"));
    case SidebarMode::cleanup:
        return translated(QStringLiteral("Nettoyage"));
    case SidebarMode::changes:
        return translated(QStringLiteral("Évolution"));
    }
    return {};
}

} // namespace SidebarModes
