/*
 * Serves an insight list's rows and rebuilds them only while its sidebar mode is shown. A change
 * of data or language reaches sourceChanged, which marks the rows stale and rebuilds at once if
 * the mode is shown; otherwise the handler of sidebarModeChanged does it later. The subclass
 * supplies the rows through makeRows, and clicks and menus pass on only a row's path.
 */
#include "UI/WindowModel/InsightListModel.h"

#include "Model/Localization.h"
#include "Session/ScanModel.h"

InsightListModel::InsightListModel(ScanModel& model, SidebarMode mode, Copy copy, QObject* parent)
    : QAbstractListModel(parent)
    , model_(model)
    , mode_(mode)
    , copy_(copy)
{
    // Nothing is built here, because makeRows is pure virtual and the subclass does not exist yet.
    // stale_ starts true, so showing the mode triggers the first build.
    connect(&Localizer::shared(), &Localizer::languageChanged, this, &InsightListModel::sourceChanged);
    connect(&model, &ScanModel::sidebarModeChanged, this, [this] {
        if (stale_ && model_.sidebarMode() == mode_)
            rebuild();
    });
}

void InsightListModel::sourceChanged()
{
    stale_ = true;
    if (model_.sidebarMode() == mode_)
        rebuild();
}

void InsightListModel::rebuild()
{
    stale_ = false;
    std::vector<InsightRow> rows = makeRows();
    // The views keep their place and hover when no row changed.
    if (rows != rows_) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    emit changed();
}

int InsightListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant InsightListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const InsightRow& r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return r.title;
    case Qt::ToolTipRole:
        return r.toolTip.join(QLatin1Char('\n'));
    case Qt::AccessibleDescriptionRole:
        return r.trailing + QStringLiteral(", ") + r.detail;
    case RowRole:
        return QVariant::fromValue(r);
    default:
        return {};
    }
}

void InsightListModel::click(int row)
{
    if (row >= 0 && row < rowCount())
        model_.reveal(this->row(row).path);
}

MenuEntries InsightListModel::menu(int row)
{
    if (row < 0 || row >= rowCount())
        return {};
    // A row knows its item by path alone.
    return ItemCommands(model_, this->row(row).path, nullptr).insightMenu(copy_);
}
