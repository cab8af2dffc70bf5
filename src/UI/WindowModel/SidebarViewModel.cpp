/*
 * Answers the sidebar's questions by reading the chart's current layout and the model's current
 * folder at the moment of the call, so headers and notes need no refresh step of their own. A new
 * chart passes through chartChanged(), which feeds the legend before `changed` goes out; a mode
 * change is forwarded to `changed` directly. The signal carries no detail, so a listener reads
 * again whatever it shows. Either source may be null, without a chart or a folder, and the methods
 * here test for that before using it.
 */
#include "UI/WindowModel/SidebarViewModel.h"

#include "Chart/Theme.h"
#include "Model/FileCategory.h"
#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Session/ScanModel.h"
#include "UI/WindowModel/ChartViewModel.h"

SidebarViewModel::SidebarViewModel(ScanModel& model, ChartViewModel& chart, QObject* parent)
    : QObject(parent)
    , model_(model)
    , chart_(chart)
    , contents_(model, chart)
    , largest_(model)
    , cleanup_(model)
    , changes_(model)
{
    // Connected after the contents list, which has its rows for the new chart by then.
    connect(&chart, &ChartViewModel::changed, this, &SidebarViewModel::chartChanged);
    connect(&model, &ScanModel::sidebarModeChanged, this, &SidebarViewModel::changed);
}

void SidebarViewModel::chartChanged()
{
    // With no layout the ring count falls back to 1, so the legend is still updated when the chart
    // goes away. The legend must be filled before the signal, as listeners read it in response.
    const auto& layout = chart_.layout();
    legend_.show(breakdown_, layout ? layout->ringCount() : 1);
    emit changed();
}

bool SidebarViewModel::isShown() const
{
    return bool(chart_.layout());
}

QString SidebarViewModel::title() const
{
    return chart_.centerName();
}

QString SidebarViewModel::total() const
{
    return isShown() ? Fmt::bytes(chart_.layout()->total()) : QString();
}

bool SidebarViewModel::circleExceedsFolder() const
{
    const auto& layout = chart_.layout();
    if (!layout)
        return false;
    const ConstNodeRef folder = model_.current();
    // A folder of 60 GB in a circle of 100 GB gives true, equal sizes give false. Without a
    // folder, any positive total counts as exceeding it.
    return folder ? folder->size < layout->total() : layout->total() > 0;
}

QString SidebarViewModel::figures() const
{
    const ConstNodeRef folder = model_.current();
    const int64_t files = folder ? folder->fileCount : 0;
    const int64_t listed = contents_.sectorRows();
    // The values fill the placeholders in order, so each list must match its sentence. The last
    // figure counts sector rows only, leaving out the smaller items and their summary.
    if (circleExceedsFolder())
        return fillPlaceholders(translated(QStringLiteral("%@ fichiers · %@ mesurés · %@ éléments listés")),
                                {Fmt::count(files), Fmt::bytes(folder ? folder->size : 0), Fmt::count(listed)});
    return fillPlaceholders(translated(QStringLiteral("%@ fichiers · %@ éléments listés")),
                            {Fmt::count(files), Fmt::count(listed)});
}

QString SidebarViewModel::figuresToolTip() const
{
    if (!circleExceedsFolder())
        return {};
    const ConstNodeRef folder = model_.current();
    const QString note = translated(QStringLiteral("Le cercle représente le disque entier. %@ ont été mesurés fichier "
                                                   "par fichier ; le reste vient des chiffres du système."));
    return fillPlaceholders(note, {Fmt::bytes(folder ? folder->size : 0)});
}

namespace {

// The displayed folder's family; a value that names none counts as the "other" family.
FileCategory familyOf(const FileNode* folder)
{
    return folder ? FileCategories::fromValue(folder->category).value_or(FileCategory::autre) : FileCategory::autre;
}

} // namespace

ColorPair SidebarViewModel::dotColor() const
{
    const auto& layout = chart_.layout();
    if (!layout || layout->colorMode() != ColorMode::type)
        return Theme::accent();
    return FileCategories::shades(familyOf(model_.current().get()), 1);
}

QString SidebarViewModel::dotToolTip() const
{
    const auto& layout = chart_.layout();
    if (!layout || layout->colorMode() != ColorMode::type)
        return {};
    return FileCategories::label(familyOf(model_.current().get()));
}

SidebarMode SidebarViewModel::mode() const
{
    return model_.sidebarMode();
}

void SidebarViewModel::setMode(SidebarMode mode)
{
    // Setting the mode already in force never reaches the model, so a picker that echoes its own
    // state back causes no further change.
    if (mode != model_.sidebarMode())
        model_.setSidebarMode(mode);
}

QString SidebarViewModel::pickerAccessibleName()
{
    return translated(QStringLiteral("Contenu de la liste"));
}

bool SidebarViewModel::showsLegend() const
{
    const auto& layout = chart_.layout();
    return layout && layout->colorMode() == ColorMode::type && !contents_.isEmpty();
}

QString SidebarViewModel::emptyFolderText()
{
    return translated(QStringLiteral("Dossier vide"));
}

void SidebarViewModel::showBreakdown(const CategoryBreakdown& breakdown)
{
    // legend_ takes these totals only in chartChanged(), so they have to be stored before the
    // chart's signal to show in that chart's legend.
    breakdown_ = breakdown;
    emit changed();
}
