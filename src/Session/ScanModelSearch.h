#pragma once

#include "Model/FileNode.h"
#include "Session/ScanModelTypes.h"

#include <QString>

#include <cstddef>
#include <string>
#include <vector>

// The search by name over a whole scanned tree.
namespace TreeSearch {

// The items below `root` (never `root` itself) whose name contains `query`, ignoring case;
// accents count, and composed and decomposed forms of a letter are the same letter. The
// `limit` largest, largest first; among equal sizes the item the walk met first (the root's
// children in order, then depth first through the folder met last) comes first.
std::vector<SearchHit> search(const QString& query, const FileNode& root, const std::string& rootPath,
                              size_t limit);

} // namespace TreeSearch
