#pragma once

#include "Model/FileNode.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// The first child of `node` named `name`, or null (the tree's own lookup rule).
const FileNode* childNamed(const FileNode* node, std::string_view name);

// The node at `relative` (pieces split at "/") below `root`, or null.
const FileNode* nodeAt(const FileNode* root, std::string_view relative);

// A one-line-per-node dump of a tree (name, size, files, denied, family, locked),
// for comparing two scans.
std::string dump(const FileNode* root);

// Folder sizes and counts are their children's sums, children in size-then-name order.
::testing::AssertionResult holdsTreeInvariants(const FileNode* root);

// Folder sizes and counts are their children's sums, whatever the children's order (a
// patched tree keeps its siblings where they were).
::testing::AssertionResult totalsAddUp(const FileNode* root);
