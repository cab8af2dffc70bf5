/*
 * Turns the model's largest files into ready-to-show rows, in the order the model gives them.
 * makeRows() reads the displayed folder's path once, and relative() words each file's place
 * against it for the row's second line.
 */
#include "UI/WindowModel/LargestFilesModel.h"

#include "Chart/Theme.h"
#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Session/ScanModel.h"

LargestFilesModel::LargestFilesModel(ScanModel& model, QObject* parent)
    : InsightListModel(model, SidebarMode::largest, Copy::offered, parent)
{
    connect(&model, &ScanModel::versionChanged, this, &LargestFilesModel::sourceChanged);
}

QString LargestFilesModel::emptySymbol() const
{
    return QStringLiteral("doc");
}

QString LargestFilesModel::emptyText() const
{
    return translated(QStringLiteral("Aucun fichier dans ce dossier."));
}

QString LargestFilesModel::relative(const std::string& path, const std::string& folderPath)
{
    // The added slash keeps neighbours out: from "/a/b", the file "/a/bc/x" does not start with
    // "/a/b/" and keeps its whole path.
    const std::string base = folderPath + '/';
    const std::string inside = path.starts_with(base) ? path.substr(folderPath.size() + 1) : path;
    // From "/a/b", "/a/b/c/x" becomes "c/x" and gives "c"; "/a/b/x" becomes "x", whose parent is
    // empty, hence the wording for the root.
    const std::string folder = Paths::parent(inside);
    if (folder.empty())
        return translated(QStringLiteral("à la racine du dossier"));
    return QString::fromStdString(folder);
}

std::vector<InsightRow> LargestFilesModel::makeRows()
{
    const std::string folderPath = model_.currentPath();
    std::vector<InsightRow> rows;
    for (const LargeFile& file : model_.largestFiles()) {
        rows.push_back({
            .title = file.name,
            .detail = relative(file.path, folderPath),
            .accent = FileCategories::shades(file.category, 1),
            .trailing = Fmt::bytes(file.size),
            .trailingColor = Theme::textDim(),
            .toolTip = {QString::fromStdString(file.path), FileCategories::label(file.category)},
            .path = file.path,
        });
    }
    return rows;
}
