/*
 * Presents the search hits held by the model as a flat list for Qt views. No row is stored: row()
 * formats a hit each time data() asks for one, so the cost follows the rows a view reads, and a
 * new result list needs no more than a reset.
 */
#include "UI/WindowModel/SearchResultsModel.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Session/ScanModel.h"

SearchResultsModel::SearchResultsModel(ScanModel& model, QObject* parent)
    : QAbstractListModel(parent)
    , model_(model)
{
    connect(&model, &ScanModel::searchResultsChanged, this, [this] {
        // Nothing stands between the two calls because the rows are read from the model itself;
        // the reset makes views drop their indexes and ask again.
        beginResetModel();
        endResetModel();
    });
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(model_.searchResults().size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= model_.searchResults().size())
        return {};
    const Row r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return r.name;
    case Qt::ToolTipRole:
        return r.path;
    case Qt::AccessibleDescriptionRole:
        return r.size + QStringLiteral(", ") + r.location;
    case RowRole:
        return QVariant::fromValue(r);
    default:
        return {};
    }
}

SearchResultsModel::Row SearchResultsModel::row(int row) const
{
    const SearchHit& hit = model_.searchResults()[size_t(row)];
    return {hit.name, location(hit.path, model_.rootPath()), Fmt::bytes(hit.size), hit.isDir,
            QString::fromStdString(hit.path)};
}

QString SearchResultsModel::location(const std::string& hitPath, const std::string& basePath)
{
    const std::string parent = Paths::parent(hitPath);
    if (parent == basePath)
        return translated(QStringLiteral("à la racine de l'analyse"));
    // From "/home/u", "/home/u/docs/a" gives "docs/a", while "/home/user2" fails on the slash
    // test. The size test comes first, so the character read exists and some text follows it. With
    // "/" as base, "/usr/lib" fails too and is shown whole.
    if (parent.size() > basePath.size() + 1 && parent.compare(0, basePath.size(), basePath) == 0 &&
        parent[basePath.size()] == '/')
        return QString::fromStdString(parent.substr(basePath.size() + 1));
    return QString::fromStdString(Paths::abbreviatingHome(parent));
}
