#include "Session/ScanModel.h"

#include "Session/ScanModelBackground.h"
#include "Access/TrashGuard.h"
#include "Access/UserTrash.h"
#include "Platform/Paths.h"
#include "Platform/Workspace.h"

#include <QPointer>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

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
    Workspace::shared().moveToTrash(QString::fromStdString(path), judge, this,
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

std::optional<ScanModel::Chain> ScanModel::locate(std::string_view path) const
{
    const auto components = componentsBelowRoot(path);
    if (!components)
        return std::nullopt;
    Chain chain{root_.get()};
    for (const std::string_view component : *components) {
        FileNode* child = childNamed(*chain.back(), component);
        if (!child)
            return std::nullopt;
        chain.push_back(child);
    }
    return chain;
}

size_t ScanModel::detachChildren(const Chain& chain, std::span<const std::string_view> names)
{
    FileNode* folder = chain.back();
    std::unordered_set<std::string_view> doomed(names.begin(), names.end());
    const std::span<FileNode*> children = folder->childrenForUpdate();

    // One pass keeps the survivors in order at the front; each name takes its first match.
    int64_t size = 0;
    int64_t files = 0;
    size_t kept = 0;
    for (FileNode* child : children) {
        if (const auto match = doomed.find(child->name()); match != doomed.end()) {
            doomed.erase(match);
            size += child->size;
            files += child->fileCount;
            continue;
        }
        children[kept++] = child;
    }
    const size_t removed = children.size() - kept;
    for (size_t i = 0; i < removed; ++i)
        folder->removeChild(children.size() - 1 - i); // from the end: nothing moves

    // Siblings are not re-sorted and families are not recomputed.
    for (FileNode* ancestor : chain) {
        ancestor->size -= size;
        ancestor->fileCount -= int32_t(files);
    }
    return removed;
}

void ScanModel::removeFromTree(std::span<const std::string> paths)
{
    // Grouped by folder, so that each folder is walked to and passed over once.
    std::unordered_map<std::string_view, std::vector<std::string_view>> namesByFolder;
    for (const std::string& path : paths) {
        const auto components = componentsBelowRoot(path);
        if (!components || components->empty()) // the scanned folder itself stays
            continue;
        const std::string_view name = components->back();
        namesByFolder[std::string_view(path).substr(0, size_t(name.data() - path.data()))].push_back(name);
    }

    size_t removed = 0;
    for (const auto& [folder, names] : namesByFolder) {
        if (const auto chain = locate(folder))
            removed += detachChildren(*chain, names);
    }
    if (removed == 0)
        return;

    if (selectedPath_ && std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
            return Paths::isSameOrBelow(*selectedPath_, path);
        }))
        clearSelection();
    bumpVersion();
}
