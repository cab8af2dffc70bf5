#pragma once

#include "Insights/LargestKept.h"
#include "Model/FileCategory.h"
#include "Model/FileNode.h"
#include "Model/NodePathStack.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One of the largest files below a folder; identified by its path.
struct LargeFile {
    std::string path;
    QString name;
    int64_t size = 0;
    FileCategory category = FileCategory::autre;

    const std::string& id() const { return path; }
    bool operator==(const LargeFile&) const = default;
};

size_t qHash(const LargeFile& file, size_t seed = 0);

namespace LargestFiles {

// The `limit` (at least 1) largest files below `folder`, whose path is `folderPath`,
// largest first; among equal sizes the file the walk met first stays ahead. `folder`
// itself is never listed. Reads nothing but the tree.
std::vector<LargeFile> compute(const FileNode& folder, std::string_view folderPath, int limit);

// The walk of compute() taken a few steps at a time, for a caller that spreads it over the
// turns of its event loop; the same files come out in the same order. The tree must not
// change between two steps.
class Walk {
public:
    // `limit` is at least 1.
    Walk(const FileNode& folder, std::string_view folderPath, int limit);

    // Walks on until the walk is over or at least `budget` children were met (a folder's
    // children are met together); returns whether the walk is over.
    bool advance(size_t budget);
    bool done() const { return stack_.empty(); }
    // The files found so far, largest first; all of them once the walk is over.
    std::vector<LargeFile> files() const;

private:
    LargestKept kept_;
    NodePathStack stack_;
};

} // namespace LargestFiles
