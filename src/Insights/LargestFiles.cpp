/*
 * Finds the biggest files of a tree in a walk that can pause between folders. Pending folders wait
 * on a stack while a bounded, sorted list holds the best files; once full, its smallest size rules
 * out folders too small to matter.
 */
#include "Insights/LargestFiles.h"

#include "Model/Utf8.h"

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
    // Must come before the walk is built: its constructor casts the limit to size_t, so -1 would
    // ask for a huge list.
    if (limit < 1)
        return {};
    Walk walk(folder, folderPath, limit);
    walk.advance(SIZE_MAX);
    return walk.files();
}

Walk::Walk(const FileNode& folder, std::string_view folderPath, int limit)
    : kept_(size_t(limit))
    , stack_(folder, folderPath)
{
}

bool Walk::advance(size_t budget)
{
    size_t met = 0;
    // Tested between folders only: with a budget of 10, a first folder of 500 children is still
    // gone through whole.
    while (!stack_.empty() && met < budget) {
        const auto children = stack_.pop().children();
        met += children.size();
        for (const FileNode* child : children) {
            if (child->isDir()) {
                // Judged when met: a folder no larger than the smallest kept file cannot hold
                // a file that beats it.
                if (child->size > kept_.floor())
                    stack_.pushChild(*child);
                continue;
            }
            // Asked before the path is built, so a rejected file costs no string.
            if (kept_.admits(child->size))
                kept_.add(child, stack_.childPath(child->name()));
        }
    }
    return stack_.empty();
}

std::vector<LargeFile> Walk::files() const
{
    std::vector<LargeFile> files;
    files.reserve(kept_.entries().size());
    for (const LargestKept::Entry& f : kept_.entries()) {
        const auto name = f.node->name();
        files.push_back({f.path, Utf8::readable(name), f.node->size,
                         FileCategories::fromValue(f.node->category).value_or(FileCategory::autre)});
    }
    return files;
}

} // namespace LargestFiles
