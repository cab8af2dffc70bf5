#pragma once

#include "Model/FileCategory.h"
#include "Model/FileNode.h"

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

} // namespace LargestFiles
