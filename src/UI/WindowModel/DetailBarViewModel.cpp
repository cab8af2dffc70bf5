#include "UI/WindowModel/DetailBarViewModel.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Session/ScanModel.h"

DetailBarViewModel::DetailBarViewModel(ScanModel& model, QObject* parent)
    : QObject(parent)
    , model_(model)
{
    connect(&model, &ScanModel::selectedPathChanged, this, &DetailBarViewModel::changed);
    connect(&model, &ScanModel::selectedNodeChanged, this, &DetailBarViewModel::changed);
    connect(&model, &ScanModel::volumeChanged, this, &DetailBarViewModel::changed);
}

bool DetailBarViewModel::hasSelection() const
{
    return model_.selectedPath().has_value();
}

QString DetailBarViewModel::name() const
{
    if (const auto& path = model_.selectedPath())
        return QString::fromStdString(Paths::lastComponent(*path));
    return translated(QStringLiteral("Cliquez un secteur pour l'inspecter · double-clic pour entrer dans un dossier"));
}

QString DetailBarViewModel::place() const
{
    const auto& path = model_.selectedPath();
    return path ? QString::fromStdString(Paths::abbreviatingHome(*path)) : QString();
}

QString DetailBarViewModel::figures() const
{
    const ConstNodeRef& node = model_.selectedNode();
    if (!hasSelection() || !node)
        return {};
    QString figures = Fmt::bytes(node->size);
    if (node->isDir())
        figures += QStringLiteral("   ") +
                   fillPlaceholders(translated(QStringLiteral("%@ fichiers")), {Fmt::count(node->fileCount)});
    return figures;
}

QString DetailBarViewModel::volume() const
{
    const auto& info = model_.volume();
    if (hasSelection() || !info)
        return {};
    const int64_t used = info->total - info->free;
    return fillPlaceholders(translated(QStringLiteral("%@ : %@ utilisés sur %@ · %@ libres")),
                            {info->name, Fmt::bytes(used < 1 ? 0 : used), Fmt::bytes(info->total),
                             Fmt::bytes(info->free)});
}
