#pragma once

#include "Model/FileNodeMemory.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class FileTree;

// Who owns the tree
// Scanner workers build the tree; each folder's node, name and child list are written by the
// worker that lists it, and the aggregation (sizes, counts, families, order) runs before
// DiskScanner::scan returns. From that moment the tree belongs to the main thread, which
// alone reads and patches it (moves to the Trash, emptying the Trash: TreePatch). Background
// jobs get values (paths, sizes, a digest) or a shared handle they never dereference to
// write. A layout holds raw pointers into the tree and is stale once the scan model's
// version changes. Debug builds check the owner in every call that changes a finished tree.
void assertTreeOwner();

// One file or folder of a scan. Nodes live in their tree's arena with the name stored
// right behind them, so millions of them cost a few dozen bytes each. A folder also
// carries its list of children (an arena-held array of node pointers, largest first
// once aggregated) and its inode just in front of it; a file, the most common node, does
// without.
class FileNode {
public:
    int64_t size = 0;          // allocated bytes; a folder's is the sum of its children's
    int32_t fileCount = 0;     // 1 for a file; files below a folder
    uint8_t category = 0;      // FileCategory value
    bool denied : 1 = false;   // the folder was not read completely
    bool categoryLocked : 1 = false;

    std::string_view name() const { return {reinterpret_cast<const char*>(this + 1), nameLength_}; }
    bool isDir() const { return isDir_; }

    std::span<FileNode* const> children() const;
    // The name in composed form (NFC), by which siblings of equal size are ordered. Made
    // once with the node; most names are composed already and are their own key.
    std::string_view sortKey() const;

    // The same list, for reordering in place: by the thread building this folder, then by
    // the tree's owner.
    std::span<FileNode*> childrenForUpdate();
    int64_t childrenSize() const;

    // A folder's inode as the scan opened it (as its folder listed it when it could not be
    // opened): a later action checks every folder on its way against it. 0 for a file, which
    // keeps none: files are ten times as many.
    uint64_t inode() const;
    // By the thread building this folder.
    void setInode(uint64_t inode);

    // Keeps the first `count` children and drops the rest (callers first move the ones to
    // keep to the front): by the thread building this folder, then by the tree's owner.
    void keepFirstChildren(size_t count);

private:
    friend class FileTree;
    struct Links {
        FileNode** children = nullptr;
        uint64_t count = 0;
        uint64_t inode = 0;
    };

    FileNode(uint16_t nameLength, bool isDir, bool ownSortKey)
        : isDir_(isDir)
        , ownSortKey_(ownSortKey)
        , nameLength_(nameLength)
    {
    }
    Links* links() const { return isDir_ ? reinterpret_cast<Links*>(const_cast<FileNode*>(this)) - 1 : nullptr; }

    bool isDir_ : 1;
    bool ownSortKey_ : 1; // the composed name differs: it follows the name, after its length
    uint16_t nameLength_;
};

static_assert(sizeof(FileNode) == 16, "a node is kept small: there are millions of them");

// A shared handle to a node; it keeps the node's whole tree alive.
using NodeRef = std::shared_ptr<FileNode>;

// Owns every node of one scanned tree and the memory of their names and child lists.
class FileTree : public std::enable_shared_from_this<FileTree> {
public:
    // The node of a file (fileCount 1) or folder (fileCount 0), no children. `name` holds the
    // bytes the file system gave, well-formed UTF-8 or not: paths made from it name the
    // very file; only what is shown is made readable (Utf8::readable).
    static FileNode* makeNode(Arena& arena, std::string_view name, bool isDir, int64_t size, uint8_t category);
    // Copies `kids` into `arena` as the folder's list of children.
    static void setChildren(Arena& arena, FileNode* folder, std::span<FileNode* const> kids);

    FileNode* add(std::string_view name, bool isDir, int64_t size, uint8_t category)
    {
        return makeNode(arena_, name, isDir, size, category);
    }
    void setChildren(FileNode* folder, std::span<FileNode* const> kids) { setChildren(arena_, folder, kids); }

    Arena& arena() { return arena_; }
    // Where the tree's nodes live; builders on other threads draw from it through arenas of
    // their own.
    MemoryRegion& region() { return region_; }
    NodeRef handle(FileNode* node) { return NodeRef(shared_from_this(), node); }

private:
    MemoryRegion region_{MemoryRegion::Pages::huge};
    Arena arena_{region_};
};

// Order of a folder's children: larger size first, equal sizes by name in Unicode
// scalar order of the names' composed (NFC) forms, names that compose alike by their own
// bytes, so that the order never depends on the listing's. childBefore never allocates.
bool nameLess(std::string_view a, std::string_view b);
bool childBefore(const FileNode* a, const FileNode* b);
