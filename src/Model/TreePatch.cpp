#include "Model/TreePatch.h"

#include "Model/NodeLookup.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace TreePatch {

namespace {

// Moves `shrunk`, a child of `parent` that lost size, back past the siblings that now come
// before it: children stay largest first, which the chart and the lists rely on (a folder
// emptied to nothing ahead of larger ones would otherwise hide them all).
void moveBackInOrder(FileNode& parent, const FileNode* shrunk)
{
    const std::span<FileNode*> children = parent.childrenForUpdate();
    auto at = std::find(children.begin(), children.end(), shrunk);
    while (at != children.end() && at + 1 != children.end() && childBefore(*(at + 1), *at)) {
        std::iter_swap(at, at + 1);
        ++at;
    }
}

// Takes the named children out of the folder that ends `chain` and lowers the totals of
// every folder of the chain; each name takes its first match. The number taken out.
size_t detachChildren(std::span<FileNode* const> chain, std::span<const std::string_view> names)
{
    FileNode* folder = chain.back();
    std::unordered_set<std::string_view> doomed(names.begin(), names.end());
    const std::span<FileNode*> children = folder->childrenForUpdate();

    // One pass keeps the survivors in order at the front.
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
    folder->keepFirstChildren(kept);

    for (FileNode* ancestor : chain) {
        ancestor->size -= size;
        ancestor->fileCount -= int32_t(files);
    }
    for (size_t i = 1; i < chain.size(); ++i)
        moveBackInOrder(*chain[i - 1], chain[i]);
    return removed;
}

} // namespace

size_t remove(FileNode& root, std::string_view rootPath, std::span<const std::string> paths)
{
    assertTreeOwner();
    // Grouped by folder, so that each folder is walked to and passed over once.
    std::unordered_map<std::string_view, std::vector<std::string_view>> namesByFolder;
    for (const std::string& path : paths) {
        const auto pieces = NodeLookup::piecesBelow(rootPath, path);
        if (!pieces || pieces->empty())
            continue;
        const std::string_view name = pieces->back();
        namesByFolder[std::string_view(path).substr(0, size_t(name.data() - path.data()))].push_back(name);
    }

    size_t removed = 0;
    for (const auto& [folder, names] : namesByFolder) {
        const auto pieces = NodeLookup::piecesBelow(rootPath, folder);
        if (!pieces)
            continue;
        std::vector<FileNode*> chain = NodeLookup::descend(root, *pieces);
        if (chain.size() != pieces->size())
            continue;
        chain.insert(chain.begin(), &root);
        removed += detachChildren(chain, names);
    }
    return removed;
}

} // namespace TreePatch
