#include "Session/ScanModel.h"

#include "Model/NodeLookup.h"
#include "Model/TreePatch.h"
#include "Session/ScanModelBackground.h"
#include "Access/TrashGuard.h"
#include "Access/UserTrash.h"
#include "Platform/Paths.h"
#include "Platform/Workspace.h"

#include <QFile>
#include <QPointer>
#include <QUuid>

#include <algorithm>

void ScanModel::requestTrash(const std::string& path)
{
    const std::optional<ScanRecord> recorded = root_ ? NodeLookup::record(*root_, rootPath_, path) : std::nullopt;
    TrashGuard::Verdict verdict = TrashGuard::check(path, rootPath_, scannedFolder_, recorded);
    if (verdict.refusal) {
        setErrorMessage(std::move(verdict.refusal));
        return;
    }
    const FileNode* node = NodeLookup::find(*root_, rootPath_, path);
    setTrashRequest(TrashRequest{QUuid::createUuid(), path, nameText(Paths::lastComponent(path)), node->size,
                                 node->isDir(), verdict.item->identity, *recorded});
}

void ScanModel::requestEmptyTrash(int64_t fileCount, int64_t size)
{
    setEmptyTrashRequest(EmptyTrashRequest{QUuid::createUuid(), fileCount, size});
}

void ScanModel::confirmTrash()
{
    if (!trashRequest_)
        return;
    const TrashRequest request = *trashRequest_;
    setTrashRequest(std::nullopt);
    moveToTrash(request);
}

void ScanModel::moveToTrash(const TrashRequest& request)
{
    // Asked again: the item may have changed since the request was made.
    TrashGuard::Verdict verdict = TrashGuard::check(request.path, rootPath_, scannedFolder_, request.record);
    if (verdict.refusal) {
        setErrorMessage(std::move(verdict.refusal));
        return;
    }
    if (verdict.item->identity != request.identity) {
        setErrorMessage(fillPlaceholders(
            translated(QStringLiteral("« %@ » a été remplacé depuis votre demande : rien n'a été mis à la corbeille.")),
            {QFile::decodeName(request.path.c_str())}));
        return;
    }
    // Asked once more on the worker, about where the kernel says the item lies right before
    // it goes; the worker also checks that it is still this very object. The workspace
    // calls back only while the model exists.
    const auto judge = [scannedPath = scannedFolder_->path](const std::string& location) {
        return TrashGuard::refusal(location, scannedPath);
    };
    workspace().moveToTrash(QFile::decodeName(request.path.c_str()), *verdict.item, judge, this,
                            [this, path = request.path](const std::optional<QString>& error) {
                                if (error) {
                                    setErrorMessage(*error);
                                    return;
                                }
                                removeFromTree(std::span(&path, 1));
                            });
}

void ScanModel::confirmEmptyTrash()
{
    if (!emptyTrashRequest_ || isEmptyingTrash_)
        return;
    setEmptyTrashRequest(std::nullopt);
    isEmptyingTrash_ = true;
    emit isEmptyingTrashChanged();

    ScanModelBackground::runLasting([model = QPointer<ScanModel>(this)]() mutable {
        UserTrash::Emptying emptying = UserTrash::empty();
        ScanModelBackground::onMainThread([model = std::move(model), emptying = std::move(emptying)] {
            if (model)
                model->finishEmptying(emptying);
        });
    });
}

void ScanModel::finishEmptying(const UserTrash::Emptying& emptying)
{
    isEmptyingTrash_ = false;
    emit isEmptyingTrashChanged();
    if (auto message = emptying.message())
        setErrorMessage(std::move(message));
    // Only what was deleted leaves the tree: what resisted is still on the disk.
    removeFromTree(emptying.deletedPaths);
}

void ScanModel::removeFromTree(std::span<const std::string> paths)
{
    if (!root_)
        return;
    // No walk may go on over a tree being patched; the version's bump starts new ones.
    insightWalks_.stop();
    if (TreePatch::remove(*root_, rootPath_, paths) == 0) {
        insightWalks_.start(current(), currentPath(), version_);
        return;
    }
    if (selectedPath_ && std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
            return Paths::isSameOrBelow(*selectedPath_, path);
        }))
        clearSelection();
    bumpVersion();
}
