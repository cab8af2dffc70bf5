#include "Insights/LargestFiles.h"

#include "Insights/LargestKept.h"
#include "Model/NodePathStack.h"

#include <algorithm>
#include <utility>

size_t qHash(const LargeFile& file, size_t seed)
{
    return qHashMulti(seed, QByteArrayView(file.path.data(), qsizetype(file.path.size())), file.name, file.size,
                      uint8_t(file.category));
}

namespace LargestFiles {

std::vector<LargeFile> compute(const FileNode& folder, std::string_view folderPath, int limit)
{
    if (limit < 1)
        return {};
    LargestKept kept{size_t(limit)};
    NodePathStack stack(folder, folderPath);
    while (!stack.empty()) {
        for (const FileNode* child : stack.pop().children()) {
            if (child->isDir()) {
                // Judged when met: a folder no larger than the smallest kept file cannot hold
                // a file that beats it.
                if (child->size > kept.floor())
                    stack.pushChild(*child);
                continue;
            }
            if (kept.admits(child->size))
                kept.add(child, stack.childPath(child->name()));
        }
    }

    std::vector<LargeFile> files;
    files.reserve(kept.entries().size());
    for (LargestKept::Entry& f : kept.entries()) {
        const auto name = f.node->name();
        files.push_back({std::move(f.path), QString::fromUtf8(name.data(), qsizetype(name.size())), f.node->size,
                         FileCategories::fromValue(f.node->category).value_or(FileCategory::autre)});
    }
    return files;
}

} // namespace LargestFiles
