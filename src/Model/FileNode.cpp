/*
 * Lays out tree nodes in arena memory and orders siblings. makeNode writes one block per node: a
 * folder's links, the node, its name, then a composed sort key if that differs. The accessors find
 * these parts by pointer arithmetic, so they and makeNode must change together.
 */
#include "Model/FileNode.h"

#include "Model/Utf8.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <new>

int64_t FileNode::childrenSize() const
{
    // Adds direct children only, so subfolders must have their own sizes set first.
    int64_t total = 0;
    for (const FileNode* c : children())
        total += c->size;
    return total;
}

std::string_view FileNode::sortKey() const
{
    const char* name = reinterpret_cast<const char*>(this + 1);
    if (!ownSortKey_)
        return {name, nameLength_};
    uint16_t length;
    // The length follows the name directly and may sit at an odd address, so it is copied out, not
    // read through a pointer.
    std::memcpy(&length, name + nameLength_, sizeof length);
    return {name + nameLength_ + sizeof length, length};
}

std::span<FileNode* const> FileNode::children() const
{
    const Links* l = links();
    return l ? std::span<FileNode* const>(l->children, l->count) : std::span<FileNode* const>();
}

std::span<FileNode*> FileNode::childrenForUpdate()
{
    Links* l = links();
    return l ? std::span<FileNode*>(l->children, l->count) : std::span<FileNode*>();
}

uint64_t FileNode::inode() const
{
    const Links* l = links();
    return l ? l->inode : 0;
}

void FileNode::setInode(uint64_t inode)
{
    if (Links* l = links())
        l->inode = inode;
}

void assertTreeOwner()
{
    // Passes when no application object exists; where Q_ASSERT_X compiles to nothing the variable
    // goes unused, hence the attribute.
    [[maybe_unused]] const QCoreApplication* app = QCoreApplication::instance();
    Q_ASSERT_X(!app || QThread::currentThread() == app->thread(), "FileNode",
               "a finished tree is changed on the main thread only");
}

void FileNode::keepFirstChildren(size_t count)
{
    // A count beyond the list changes nothing. Dropped nodes stay in the arena.
    if (Links* l = links())
        l->count = std::min<uint64_t>(l->count, count);
}

namespace {

std::string composed(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size())).normalized(QString::NormalizationForm_C).toStdString();
}

} // namespace

FileNode* FileTree::makeNode(Arena& arena, std::string_view name, bool isDir, int64_t size, uint8_t category)
{
    // Lengths are stored in 16 bits, so longer names are cut to 65535 bytes.
    name = name.substr(0, UINT16_MAX);
    std::string key;
    if (!Utf8::isSurelyComposed(name))
        key = composed(name).substr(0, UINT16_MAX);
    // A decomposed "é" takes 3 bytes and its composed key 2, so 3 + 2 + 2 bytes follow the node,
    // counting the key's length field.
    const bool ownKey = !key.empty() && key != name;
    const size_t keyBytes = ownKey ? sizeof(uint16_t) + key.size() : 0;
    const size_t front = isDir ? sizeof(FileNode::Links) : 0;
    // The links come first so that links() can step back from the node to reach them.
    char* memory = static_cast<char*>(
        arena.allocate(front + sizeof(FileNode) + name.size() + keyBytes, alignof(FileNode::Links)));
    if (isDir)
        new (memory) FileNode::Links();
    auto* node = new (memory + front) FileNode(uint16_t(name.size()), isDir, ownKey);
    char* text = reinterpret_cast<char*>(node + 1);
    std::memcpy(text, name.data(), name.size());
    if (ownKey) {
        const auto keyLength = uint16_t(key.size());
        std::memcpy(text + name.size(), &keyLength, sizeof keyLength);
        std::memcpy(text + name.size() + sizeof keyLength, key.data(), key.size());
    }
    node->size = size;
    node->fileCount = isDir ? 0 : 1;
    node->category = category;
    return node;
}

void FileTree::setChildren(Arena& arena, FileNode* folder, std::span<FileNode* const> kids)
{
    FileNode::Links* links = folder->links();
    if (!links)
        return;
    if (kids.empty()) {
        links->count = 0;
        return;
    }
    // The list is copied, so `kids` may be temporary; an earlier list stays in the arena.
    auto* list = static_cast<FileNode**>(arena.allocate(kids.size() * sizeof(FileNode*), alignof(FileNode*)));
    std::copy(kids.begin(), kids.end(), list);
    links->children = list;
    links->count = kids.size();
}

bool nameLess(std::string_view a, std::string_view b)
{
    // UTF-8 byte order is scalar order, so composed texts compare as bytes.
    if (Utf8::isSurelyComposed(a) && Utf8::isSurelyComposed(b))
        return a < b;
    // One uncertain name is enough to compose both, so that like is compared with like.
    return composed(a) < composed(b);
}

bool childBefore(const FileNode* a, const FileNode* b)
{
    if (a->size != b->size)
        return a->size > b->size;
    // UTF-8 byte order is scalar order.
    const std::string_view keyA = a->sortKey();
    const std::string_view keyB = b->sortKey();
    if (keyA != keyB)
        return keyA < keyB;
    // Names that compose alike keep an order of their own, never the listing's.
    return a->name() < b->name();
}
