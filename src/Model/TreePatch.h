#pragma once

#include "Model/FileNode.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Changes to a finished tree after items left the disk (moved to the Trash, deleted by
// emptying it). Main thread only: see "Who owns the tree" in FileNode.h.
namespace TreePatch {

// Takes the items at `paths` (found by NodeLookup's rule) out of the tree of `root`,
// scanned at `rootPath`, and lowers the size and file count of each of their ancestors.
// Paths outside the tree, not found in it, or naming the root itself change nothing.
// An ancestor that shrank moves back among its siblings, so that children stay largest
// first; other siblings keep their order, and folders their family. Returns the number of
// nodes removed.
size_t remove(FileNode& root, std::string_view rootPath, std::span<const std::string> paths);

} // namespace TreePatch
