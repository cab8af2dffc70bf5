/*
 * Finds the largest files below a folder in one walk, keeping a list sorted by falling size that
 * never outgrows the limit. Once the list is full, its smallest size becomes the bar that files
 * and whole folders must beat, so the walk skips more as it finds larger files.
 */
#include "Model/LargestFiles.h"

#include "Model/NodePathStack.h"

#include <algorithm>
#include <utility>

size_t qHash(const LargeFile& file, size_t seed)
{
    return qHashMulti(seed, QByteArrayView(file.path.data(), qsizetype(file.path.size())), file.name, file.size,
                      uint8_t(file.category));
}

namespace LargestFiles {

namespace {

struct Found {
    const FileNode* node;
    std::string path;
};

} // namespace

std::vector<LargeFile> compute(const FileNode& folder, std::string_view folderPath, int limit)
{
    // Must precede the conversion to size_t, which would turn -1 into an enormous capacity.
    if (limit < 1)
        return {};
    const size_t capacity = size_t(limit);
    std::vector<Found> found;
    // One spare place, since a new file is inserted before the smallest is dropped.
    found.reserve(capacity + 1);
    int64_t threshold = 0;

    NodePathStack stack(folder, folderPath);
    while (!stack.empty()) {
        for (const FileNode* child : stack.pop().children()) {
            if (child->isDir()) {
                // Judged when met: a folder no larger than the threshold cannot hold a
                // file that beats it.
                if (child->size > threshold)
                    stack.pushChild(*child);
                continue;
            }
            if (found.size() >= capacity && child->size <= threshold)
                continue;
            // The strict comparison puts a file after those of equal size, so the first met keeps
            // its rank. With limit 2 and sizes 5, 9, 7, the list goes 5, then 9 5, then 9 7, and
            // the threshold ends at 7.
            const auto at = std::find_if(found.begin(), found.end(),
                                         [&](const Found& f) { return f.node->size < child->size; });
            found.insert(at, {child, stack.childPath(child->name())});
            if (found.size() > capacity)
                found.pop_back();
            if (found.size() == capacity)
                threshold = found.back().node->size;
        }
    }

    std::vector<LargeFile> files;
    files.reserve(found.size());
    for (Found& f : found) {
        const auto name = f.node->name();
        // A category value that matches no known category is listed as autre.
        files.push_back({std::move(f.path), QString::fromUtf8(name.data(), qsizetype(name.size())), f.node->size,
                         FileCategories::fromValue(f.node->category).value_or(FileCategory::autre)});
    }
    return files;
}

} // namespace LargestFiles
