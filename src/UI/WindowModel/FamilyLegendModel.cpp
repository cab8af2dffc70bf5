/*
 * Ranks the families' byte totals into list rows and ties them to the highlighted family. show
 * stores the totals, their ranking, their sum and the ring count; row works out the label, share
 * and shades from these at each call, and data hands them out by role. The highlight is not stored
 * here: toggle and showAll write it to the display settings, whose signal comes back to the
 * constructor's handler and refreshes the rows.
 */
#include "UI/WindowModel/FamilyLegendModel.h"

#include "Model/DisplaySettings.h"
#include "Model/Fmt.h"
#include "Model/Localization.h"

#include <numeric>

FamilyLegendModel::FamilyLegendModel(QObject* parent)
    : QAbstractListModel(parent)
{
    connect(&DisplaySettings::shared(), &DisplaySettings::highlightedChanged, this, [this] {
        // With no rows the last index would be -1, which is not valid. highlightChanged is still
        // emitted for what surrounds the list.
        if (!ranked_.empty())
            emit dataChanged(index(0), index(rowCount() - 1));
        emit highlightChanged();
    });
}

void FamilyLegendModel::show(const CategoryBreakdown& breakdown, int64_t ringCount)
{
    if (breakdown == breakdown_ && ringCount == ringCount_)
        return;
    beginResetModel();
    breakdown_ = breakdown;
    ringCount_ = ringCount;
    ranked_ = breakdown.ranked();
    // The int64_t start value sets the type of the sum: a plain 0 would add in int and overflow
    // past about 2.1 billion bytes.
    const int64_t sum = std::accumulate(breakdown.totals.begin(), breakdown.totals.end(), int64_t(0));
    // Never 0, so that no share divides by it.
    total_ = sum < 2 ? 1 : sum;
    endResetModel();
}

int FamilyLegendModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, being a row, has no children.
    return parent.isValid() ? 0 : int(ranked_.size());
}

FamilyLegendModel::Row FamilyLegendModel::row(int row) const
{
    // The row must lie between 0 and rowCount() - 1; data checks this before it calls.
    const auto& [family, size] = ranked_[size_t(row)];
    const int deepest = ringCount_ < 2 ? 1 : int(ringCount_);
    // The share is a fraction, not a percentage: 300 bytes of a total of 1200 give 0.25.
    return {family,
            FileCategories::label(family),
            Fmt::bytes(size),
            double(size) / double(total_),
            DisplaySettings::shared().highlighted() == family,
            FileCategories::shades(family, 1),
            FileCategories::shades(family, deepest)};
}

QVariant FamilyLegendModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.label;
    case Qt::ToolTipRole:
        return toolTipLines(index.row()).join(QLatin1Char('\n'));
    case Qt::AccessibleTextRole:
        return fillPlaceholders(translated(QStringLiteral("%@, %@")), {r.label, r.size});
    case Qt::AccessibleDescriptionRole:
        return FileCategories::summary(r.family);
    case RowRole:
        return QVariant::fromValue(r);
    case ToolTipLinesRole:
        return toolTipLines(index.row());
    default:
        return {};
    }
}

QStringList FamilyLegendModel::toolTipLines(int row) const
{
    const Row r = this->row(row);
    QStringList lines = FileCategories::explanation(r.family).split(QLatin1Char('\n'));
    // The click hint is left untranslated: it reads in French in every language.
    lines << QString()
          << (r.highlighted ? QStringLiteral("Cliquez pour revoir toutes les familles.")
                            : QStringLiteral("Cliquez pour n'afficher que cette famille."));
    return lines;
}

bool FamilyLegendModel::hasHighlight() const
{
    return DisplaySettings::shared().highlighted().has_value();
}

void FamilyLegendModel::toggle(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const FileCategory family = ranked_[size_t(row)].first;
    DisplaySettings& display = DisplaySettings::shared();
    // With nothing highlighted the comparison is false, so a first click sets the family. A second
    // click on it clears the highlight, and a click on another family replaces it.
    display.setHighlighted(display.highlighted() == family ? std::nullopt : std::optional(family));
}

void FamilyLegendModel::showAll()
{
    DisplaySettings::shared().setHighlighted(std::nullopt);
}

QString FamilyLegendModel::title()
{
    return translated(QStringLiteral("Répartition par type"));
}

QString FamilyLegendModel::titleToolTip()
{
    return translated(QStringLiteral(
        "Ces totaux comptent les fichiers un à un. Sur le graphique, un dossier porte la couleur de la famille qui "
        "pèse le plus lourd chez lui : une famille peut donc occuper plus de surface que son total ci-dessous."));
}

QString FamilyLegendModel::showAllText()
{
    return translated(QStringLiteral("Tout afficher"));
}

QString FamilyLegendModel::emptyText()
{
    return translated(QStringLiteral("Dossier vide"));
}
