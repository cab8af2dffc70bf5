/*
 * Builds the cleanup rows from the suggestions the scan model holds. The rows are made anew by
 * makeRows(), and a new version of the model is passed on through sourceChanged. A suggestion can
 * cover several paths but takes a single row: three paths give one row with three tooltip entries,
 * and the first path is the one the row stands for.
 */
#include "UI/WindowModel/CleanupModel.h"

#include "Chart/Theme.h"
#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Session/ScanModel.h"

#include <QStringList>

namespace {

constexpr double accentOpacity = 0.7;

} // namespace

CleanupModel::CleanupModel(ScanModel& model, QObject* parent)
    : InsightListModel(model, SidebarMode::cleanup, Copy::none, parent)
{
    connect(&model, &ScanModel::versionChanged, this, &CleanupModel::sourceChanged);
}

QString CleanupModel::emptySymbol() const
{
    return QStringLiteral("sparkles");
}

QString CleanupModel::emptyText() const
{
    return translated(QStringLiteral(
        "Rien de connu à récupérer ici. Les suggestions portent sur les caches, les données de développement et la corbeille."));
}

QString CleanupModel::footer() const
{
    return translated(QStringLiteral(
        "Korvex se contente de montrer. Rien n'est supprimé sans passer par la mise à la corbeille, avec sa confirmation."));
}

std::vector<InsightRow> CleanupModel::makeRows()
{
    std::vector<InsightRow> rows;
    // The order is that of the model's suggestions, kept as it comes.
    for (const CleanupSuggestion& suggestion : model_.cleanupSuggestions()) {
        QStringList places;
        for (const std::string& path : suggestion.paths)
            places.push_back(QString::fromStdString(path));
        // A suggestion without paths gets an empty path, since front() on an empty container is
        // undefined.
        rows.push_back({
            .title = suggestion.title,
            .detail = suggestion.detail,
            .accent = Theme::accent(),
            .accentOpacity = accentOpacity,
            .trailing = Fmt::bytes(suggestion.size),
            .trailingColor = Theme::text(),
            .trailingSemibold = true,
            .toolTip = places,
            .path = suggestion.paths.empty() ? std::string() : suggestion.paths.front(),
        });
    }
    return rows;
}
