#include "Session/ScanModel.h"

#include "Model/TreePatch.h"
#include "Session/ScanModelBackground.h"
#include "Access/TrashGuard.h"
#include "Access/UserTrash.h"
#include "Platform/Paths.h"
#include "Platform/Workspace.h"

#include <QPointer>

#include <algorithm>

void ScanModel::confirmTrash()
{
    if (!trashRequest_)
        return;
    const std::string path = trashRequest_->path;
    setTrashRequest(std::nullopt);
    moveToTrash(path);
}

void ScanModel::moveToTrash(const std::string& path)
{
    // Asked again: the item may have changed since the request was made.
    if (auto reason = TrashGuard::refusal(path, rootPath_)) {
        setErrorMessage(std::move(reason));
        return;
    }
    // Asked once more on the worker, about the very folder the move holds: a folder swapped
    // for a link since then cannot redirect it. The workspace calls back only while the
    // model exists.
    const auto judge = [scanRoot = rootPath_](const std::string& location) {
        return TrashGuard::refusal(location, scanRoot);
    };
    workspace().moveToTrash(QString::fromStdString(path), judge, this,
                                    [this, path](const std::optional<QString>& error) {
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

    ScanModelBackground::run([model = QPointer<ScanModel>(this)]() mutable {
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
    if (!root_ || TreePatch::remove(*root_, rootPath_, paths) == 0)
        return;
    if (selectedPath_ && std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
            return Paths::isSameOrBelow(*selectedPath_, path);
        }))
        clearSelection();
    bumpVersion();
}
