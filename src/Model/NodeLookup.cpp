/*
 * Finds the nodes of a scanned tree that paths name. A path is first cut into the names below the
 * scan's root, then the tree is followed one name per level, comparing bytes. An outside path and
 * the root itself are kept apart throughout: the first gives no pieces at all, the second an empty
 * list.
 */
#include "Model/NodeLookup.h"

#include "Model/Utf8.h"

#include <algorithm>

namespace NodeLookup {

// The pieces are views into `path` and must not outlive its characters.
std::optional<std::vector<std::string_view>> piecesBelow(std::string_view rootPath, std::string_view path)
{
    std::string_view base = rootPath;
    // "/photo/" is treated as "/photo", while a lone "/" is kept as the root.
    while (base.size() > 1 && base.back() == '/')
        base.remove_suffix(1);
    if (base.empty() || !path.starts_with(base))
        return std::nullopt;
    std::string_view rest = path.substr(base.size());
    // "/photos" does not lie in a scan of "/photo".
    if (base != "/" && !rest.empty() && rest.front() != '/')
        return std::nullopt;

    std::vector<std::string_view> pieces;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view piece = rest.substr(0, slash);
        // Skips the empty pieces of leading, doubled and trailing slashes: "/photo//a/" under
        // "/photo" gives just "a". The names "." and ".." get no special treatment.
        if (!piece.empty())
            pieces.push_back(piece);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return pieces;
}

FileNode* child(const FileNode& folder, std::string_view name)
{
    const auto children = folder.children();
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&](const FileNode* c) { return c->name() == name; });
    return found == children.end() ? nullptr : *found;
}

// Stops at the first name not found and returns the nodes met so far, so a caller that needs the
// whole path must compare the counts.
std::vector<FileNode*> descend(const FileNode& root, std::span<const std::string_view> pieces)
{
    std::vector<FileNode*> met;
    const FileNode* at = &root;
    for (const std::string_view piece : pieces) {
        FileNode* next = child(*at, piece);
        if (!next)
            break;
        met.push_back(next);
        at = next;
    }
    return met;
}

const FileNode* find(const FileNode& root, std::string_view rootPath, std::string_view path)
{
    const auto pieces = piecesBelow(rootPath, path);
    if (!pieces)
        return nullptr;
    const std::vector<FileNode*> met = descend(root, *pieces);
    if (met.size() != pieces->size())
        return nullptr;
    // Nothing met here means no pieces were asked for, hence the root.
    return met.empty() ? &root : met.back();
}

// For paths that went through text, where ill-formed bytes became U+FFFD. The root is sanitized as
// well, or its prefix would not match.
const FileNode* findText(const FileNode& root, std::string_view rootPath, std::string_view textPath)
{
    const std::string rootText = Utf8::sanitize(rootPath);
    const auto pieces = piecesBelow(rootText, textPath);
    if (!pieces)
        return nullptr;
    const FileNode* at = &root;
    for (const std::string_view piece : *pieces) {
        // Only a piece holding U+FFFD can stand for an ill-formed name.
        const bool mayStandForBytes = piece.find("\xEF\xBF\xBD") != std::string_view::npos;
        const auto children = at->children();
        const auto found = std::find_if(children.begin(), children.end(), [&](const FileNode* c) {
            // Different ill-formed names can read alike as text; the first child that matches is
            // taken.
            return c->name() == piece || (mayStandForBytes && Utf8::sanitize(c->name()) == piece);
        });
        if (found == children.end())
            return nullptr;
        at = *found;
    }
    return at;
}

std::optional<ScanRecord> record(const FileNode& root, std::string_view rootPath, std::string_view path)
{
    const auto pieces = piecesBelow(rootPath, path);
    // The root itself has no record.
    if (!pieces || pieces->empty())
        return std::nullopt;
    const std::vector<FileNode*> met = descend(root, *pieces);
    if (met.size() != pieces->size())
        return std::nullopt;
    ScanRecord record;
    // Lists the folders between root and item, both excluded: for "/photo/2024/a.jpg" under
    // "/photo", only the inode of "2024".
    for (size_t i = 0; i + 1 < met.size(); ++i)
        record.folders.push_back(met[i]->inode());
    const FileNode& item = *met.back();
    // Whatever is not a folder is recorded as a regular file.
    record.type = item.isDir() ? S_IFDIR : S_IFREG;
    record.inode = item.inode();
    // A folder's record carries 0 instead of the size held by its node.
    record.size = item.isDir() ? 0 : item.size;
    return record;
}

} // namespace NodeLookup
