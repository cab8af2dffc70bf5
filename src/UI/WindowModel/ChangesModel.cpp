/*
 * Turns the scan model's comparison with an earlier scan into a summary and a list of rows. Both
 * are worked out from the comparison when asked for, and no copy is kept here; when the comparison
 * changes, the constructor's connection passes that on to the base class through sourceChanged.
 * Sizes are formatted as positive amounts, with the sign put in front separately.
 */
#include "UI/WindowModel/ChangesModel.h"

#include "Chart/Theme.h"
#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Session/ScanModel.h"

namespace {

// The minus sign, never a hyphen: it stands right against the size.
const QString minus = QStringLiteral("\u2212");
const QString plus = QStringLiteral("+");

// How much a size moved, signed, as written after a change or in the summary.
QString signedBytes(int64_t delta)
{
    // A change from 500 to 200 bytes has a delta of -300, written as the minus sign and the text
    // for 300.
    return (delta > 0 ? plus : minus) + Fmt::bytes(delta > 0 ? delta : -delta);
}

QString detailOf(const ScanChange& change)
{
    // A previous size of 0 counts as new and is tested first, so the text for an item that is gone
    // has a size other than 0 to quote.
    if (change.before == 0)
        return fillPlaceholders(translated(QStringLiteral("nouveau · %@")), {Fmt::bytes(change.after)});
    if (change.gone)
        return fillPlaceholders(translated(QStringLiteral("disparu · faisait %@")), {Fmt::bytes(change.before)});
    return fillPlaceholders(translated(QStringLiteral("%@ → %@")), {Fmt::bytes(change.before), Fmt::bytes(change.after)});
}

} // namespace

ChangesModel::ChangesModel(ScanModel& model, QObject* parent)
    : InsightListModel(model, SidebarMode::changes, Copy::none, parent)
{
    connect(&model, &ScanModel::comparisonChanged, this, &ChangesModel::sourceChanged);
}

bool ChangesModel::hasComparison() const
{
    return model_.comparison().has_value();
}

ChangesModel::Summary ChangesModel::summary() const
{
    const auto& comparison = model_.comparison();
    if (!comparison)
        return {};
    const int64_t delta = comparison->currentTotal - comparison->previousTotal;
    // The sign and the size fill separate placeholders: totals of 1000 before and 700 now give the
    // minus sign and the text for 300.
    const QString moved = translated(QStringLiteral("%@%@ depuis la dernière analyse"));
    Summary summary;
    if (delta == 0)
        summary = {QStringLiteral("equal"), Theme::accent(), translated(QStringLiteral("Taille inchangée")), {}};
    else if (delta < 0)
        summary = {QStringLiteral("arrow.down.right"), Theme::accent(), fillPlaceholders(moved, {minus, Fmt::bytes(-delta)}), {}};
    else
        summary = {QStringLiteral("arrow.up.right"), Theme::growth(), fillPlaceholders(moved, {plus, Fmt::bytes(delta)}), {}};
    // The detail does not depend on which way the total moved, so the three cases above leave it
    // empty and it is filled in once here.
    summary.detail = fillPlaceholders(translated(QStringLiteral("Comparé au %@ · %@ à l'époque")),
                                      {Fmt::dateTime(comparison->previousDate), Fmt::bytes(comparison->previousTotal)});
    return summary;
}

QString ChangesModel::emptySymbol() const
{
    return hasComparison() ? QStringLiteral("equal.circle") : QStringLiteral("clock.arrow.circlepath");
}

QString ChangesModel::emptyText() const
{
    return hasComparison() ? translated(QStringLiteral("Rien n'a changé depuis."))
                           : translated(QStringLiteral(
                                 "Première analyse de ce dossier. La prochaine montrera ce qui a changé entre les deux."));
}

std::vector<InsightRow> ChangesModel::makeRows()
{
    std::vector<InsightRow> rows;
    if (!model_.comparison())
        return rows;
    // The rows follow the order of the comparison's list; nothing is sorted here.
    for (const ScanChange& change : model_.comparison()->changes) {
        const int64_t delta = change.after - change.before;
        // One tone serves both the accent and the trailing text. An item going from 0 to 400 bytes
        // takes the growth colour; a delta of 0 or less takes the accent.
        const ColorPair& tone = delta > 0 ? Theme::growth() : Theme::accent();
        rows.push_back({
            .title = nameText(change.name),
            .detail = detailOf(change),
            .accent = tone,
            .trailing = signedBytes(delta),
            .trailingColor = tone,
            .toolTip = {QString::fromStdString(change.path)},
            .path = change.path,
        });
    }
    return rows;
}
