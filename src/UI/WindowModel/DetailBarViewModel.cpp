/*
 * Keeps the bottom bar in step with the scan model's selection and volume. Several model signals
 * lead to follow, which takes a snapshot, compares it with the last one and emits changed only
 * when they differ. The getters then read the model again, not the snapshot; the icon alone is
 * cached. Buttons and clicks go through an ItemCommands built on the spot from the current
 * selection.
 */
#include "UI/WindowModel/DetailBarViewModel.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Model/Utf8.h"
#include "Platform/Paths.h"
#include "Platform/Workspace.h"
#include "Session/ScanModel.h"

namespace {

QString text(const char* french)
{
    return translated(QString::fromUtf8(french));
}

} // namespace

DetailBarViewModel::DetailBarViewModel(ScanModel& model, QObject* parent)
    : QObject(parent)
    , model_(model)
{
    // The tree's version covers its patches: the selected folder's figures change with them.
    for (const auto signal : {&ScanModel::selectedPathChanged, &ScanModel::selectedNodeChanged,
                              &ScanModel::volumeChanged, &ScanModel::isEmptyingTrashChanged,
                              &ScanModel::versionChanged})
        connect(&model, signal, this, &DetailBarViewModel::follow);
    // Picks up a selection or volume already present, for which no signal will come.
    follow();
}

DetailBarViewModel::Shown DetailBarViewModel::shownNow() const
{
    Shown shown{model_.selectedPath(), nullptr, 0, 0, model_.volume(), model_.isEmptyingTrash()};
    if (const auto& node = model_.selectedNode()) {
        // Kept only for comparison and never followed, so it may outlive its node. Size and count
        // are copied beside it because a node patched in place keeps its address.
        shown.node = node.get();
        shown.size = node->size;
        shown.fileCount = node->fileCount;
    }
    return shown;
}

void DetailBarViewModel::follow()
{
    Shown now = shownNow();
    if (now == shown_)
        return;
    // Must run before shown_ is replaced. If only the size changes, say from 500 to 300 bytes, the
    // icon stays and changed is still emitted.
    if (now.path != shown_.path)
        icon_ = now.path ? model_.workspace().icon(QString::fromStdString(*now.path)).value<QIcon>() : QIcon();
    shown_ = std::move(now);
    emit changed();
}

bool DetailBarViewModel::hasSelection() const
{
    return model_.selectedPath().has_value();
}

QIcon DetailBarViewModel::icon() const
{
    return icon_;
}

QString DetailBarViewModel::name() const
{
    const auto& path = model_.selectedPath();
    return path ? Utf8::readable(Paths::lastComponent(*path)) : QString();
}

QString DetailBarViewModel::place() const
{
    const auto& path = model_.selectedPath();
    return path ? QString::fromStdString(Paths::abbreviatingHome(*path)) : QString();
}

QString DetailBarViewModel::placeToolTip() const
{
    const auto& path = model_.selectedPath();
    return path ? QString::fromStdString(*path) : QString();
}

QString DetailBarViewModel::size() const
{
    const auto& node = model_.selectedNode();
    return hasSelection() && node ? Fmt::bytes(node->size) : QString();
}

QString DetailBarViewModel::fileCount() const
{
    const auto& node = model_.selectedNode();
    if (!hasSelection() || !node || !node->isDir())
        return {};
    return fillPlaceholders(text("%@ fichiers"), {Fmt::count(node->fileCount)});
}

std::vector<DetailBarButton> DetailBarViewModel::buttons() const
{
    const auto& path = model_.selectedPath();
    if (!path)
        return {};
    return ItemCommands(model_, *path, model_.selectedNode().get()).detailBarButtons();
}

void DetailBarViewModel::click(ItemCommand command)
{
    // Built at the click, so the command acts on the item selected now, not on the one selected
    // when the buttons were drawn.
    if (const auto& path = model_.selectedPath())
        ItemCommands(model_, *path, model_.selectedNode().get()).run(command);
}

QString DetailBarViewModel::hintSymbol() const
{
    return QStringLiteral("hand.tap");
}

QString DetailBarViewModel::hint() const
{
    return text("Cliquez un secteur pour l'inspecter · double-clic pour entrer dans un dossier");
}

QString DetailBarViewModel::volume() const
{
    const auto& info = model_.volume();
    if (!info)
        return {};
    // A total of 500 with 120 free gives 380 used. If free exceeds total, as with 100 and 120, the
    // result is -20 and 0 is shown.
    const int64_t used = info->total - info->free;
    return fillPlaceholders(text("%@ : %@ utilisés sur %@ · %@ libres"),
                            {info->shownName(), Fmt::bytes(used < 1 ? 0 : used), Fmt::bytes(info->total),
                             Fmt::bytes(info->free)});
}

QString DetailBarViewModel::volumeToolTip() const
{
    return text("Chiffres du système. Korvex, lui, additionne la place occupée par les fichiers qu'il peut lire : la "
                "différence apparaît dans le camembert sous « Espace non mesuré ».");
}
