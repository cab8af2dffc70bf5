/*
 * Looks up, prints and checks FileNode trees for tests. Both walks keep an explicit stack instead
 * of recursing, so a deep tree cannot exhaust the call stack. The two public checks share
 * checkTree() and differ only in whether the order of siblings counts.
 */
#include "Support/TreeChecks.h"

#include "Model/NodeLookup.h"

#include <utility>
#include <vector>

const FileNode* childNamed(const FileNode* node, std::string_view name)
{
    return NodeLookup::child(*node, name);
}

const FileNode* nodeAt(const FileNode* root, std::string_view relative)
{
    // Treats `root` as lying at "/", so "big/sub" is looked up as "/big/sub".
    return NodeLookup::find(*root, "/", "/" + std::string(relative));
}

std::string dump(const FileNode* root)
{
    std::string out;
    std::vector<std::pair<const FileNode*, int>> stack{{root, 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        out += std::string(size_t(depth) * 2, ' ') + std::string(node->name()) + " " + std::to_string(node->size) + " "
            + std::to_string(node->fileCount) + (node->denied ? " denied" : "") + " c" + std::to_string(node->category)
            + (node->categoryLocked ? " locked" : "") + "\n";
        const auto kids = node->children();
        // Pushed last to first, so the first child is popped next and each folder's contents
        // follow right below it.
        for (size_t i = kids.size(); i-- > 0;)
            stack.push_back({kids[i], depth + 1});
    }
    return out;
}

namespace {

::testing::AssertionResult checkTree(const FileNode* root, bool ordered)
{
    // Each node travels with its path from the root, so that a failure can name it.
    std::vector<std::pair<const FileNode*, std::string>> stack{{root, std::string(root->name())}};
    while (!stack.empty()) {
        auto [node, path] = stack.back();
        stack.pop_back();
        if (!node->isDir()) {
            if (!node->children().empty() || node->fileCount != 1)
                return ::testing::AssertionFailure() << path << ": a file with children or a file count other than 1";
            continue;
        }
        // Sums direct children only; child folders are checked on their own turn. A folder holding
        // files of 3 and 5 bytes must say 8 bytes in 2 files, and an empty one 0 in 0.
        int64_t size = 0;
        int64_t files = 0;
        const FileNode* previous = nullptr;
        for (const FileNode* c : node->children()) {
            size += c->size;
            files += c->fileCount;
            // Asks whether the later sibling belongs before the earlier one, so neighbours that
            // rank equal pass.
            if (ordered && previous && childBefore(c, previous))
                return ::testing::AssertionFailure() << path << ": " << c->name() << " stands after " << previous->name();
            previous = c;
            stack.push_back({c, path + "/" + std::string(c->name())});
        }
        if (size != node->size || files != node->fileCount)
            return ::testing::AssertionFailure() << path << " holds " << node->size << " bytes in " << node->fileCount
                                                 << " files; its children " << size << " in " << files;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult holdsTreeInvariants(const FileNode* root)
{
    return checkTree(root, true);
}

::testing::AssertionResult totalsAddUp(const FileNode* root)
{
    return checkTree(root, false);
}
