#pragma once

#include "Model/FileNode.h"
#include "Platform/ScannedItem.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Finding the node of a scanned tree that a path names. One rule for every caller: a path
// lies in the tree when it is the tree's own path or continues it after a "/"; the rest is
// split at "/" (empty pieces dropped) and followed child by child, taking the first child
// whose name equals the piece byte for byte. Linux names are bytes: two names that differ
// only in the composition of their letters are two different files.
namespace NodeLookup {

// The pieces of `path` below `rootPath`; nothing when the path lies outside.
std::optional<std::vector<std::string_view>> piecesBelow(std::string_view rootPath, std::string_view path);

// The first child of `folder`, in stored order, named `name`; null when there is none.
FileNode* child(const FileNode& folder, std::string_view name);

// The nodes met below `root` following `pieces`, in order, as far as the pieces lead.
std::vector<FileNode*> descend(const FileNode& root, std::span<const std::string_view> pieces);

// The node at `path` in the tree of `root` scanned at `rootPath` (`root` itself for that
// path), or null.
const FileNode* find(const FileNode& root, std::string_view rootPath, std::string_view path);

// The node at `textPath` written in text form, as scan digests keep paths: each name's
// ill-formed bytes read as U+FFFD (Utf8::sanitize). Of two siblings whose names read the
// same, the first stands for both.
const FileNode* findText(const FileNode& root, std::string_view rootPath, std::string_view textPath);

// What the tree holds of the item at `path` below `root` and of the folders on its way, for
// an action on the disk to check it still meets the same objects; nothing for a path that
// is not one of the tree's items (the scanned folder itself included).
std::optional<ScanRecord> record(const FileNode& root, std::string_view rootPath, std::string_view path);

} // namespace NodeLookup
