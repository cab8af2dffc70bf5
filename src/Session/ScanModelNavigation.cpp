/*
 * Moves the displayed folder through the scanned tree and searches that tree by name. Each move
 * changes nodeStack_ and crumbs_ to the same depth, settles the selection and bumps version_ last,
 * so listeners to the version find the new focus in place. A query takes another path: it is
 * stored, waits in pendingSearch_ with the tree it was typed against, and runPendingSearch turns
 * it into searchResults_.
 */
#include "Session/ScanModel.h"

#include "Model/NodeLookup.h"
#include "Session/ScanModelSearch.h"
#include "Platform/Paths.h"
#include "Scan/DisplayName.h"

#include <QTextBoundaryFinder>

#include <algorithm>

ConstNodeRef ScanModel::current() const
{
    return nodeStack_.empty() ? nullptr : nodeStack_.back();
}

std::string ScanModel::currentPath() const
{
    return crumbs_.empty() ? rootPath_ : crumbs_.back().path;
}

namespace {

// The folders met going down from `from`, found at `fromPath`, along `path` to `node`
// itself, `node` last; empty when `path` does not lead from there to that very node.
std::vector<const FileNode*> foldersDownTo(const FileNode& from, const std::string& fromPath, const FileNode* node,
                                           const std::string& path)
{
    const auto pieces = NodeLookup::piecesBelow(fromPath, path);
    if (!pieces || pieces->empty())
        return {};
    const std::vector<FileNode*> met = NodeLookup::descend(from, *pieces);
    // The walk can stop early: if a/b/c is asked for and only a/b exists, 2 nodes against 3 pieces
    // gives an empty result. Comparing the pointer also rejects another node at the same path.
    if (met.size() != pieces->size() || met.back() != node)
        return {};
    return {met.begin(), met.end()};
}

} // namespace

void ScanModel::open(const FileNode* node, const std::string& path)
{
    // A set root_ also means both stacks hold at least the scanned folder, which the back() calls
    // below rely on.
    if (!node || !root_ || !node->isDir() || node->children().empty())
        return;
    // A folder several rings out brings every folder between onto both stacks, so that the
    // crumbs always spell the real path and going up passes through each of them.
    std::vector<const FileNode*> down = foldersDownTo(*nodeStack_.back(), crumbs_.back().path, node, path);
    if (down.empty()) {
        // Not below the displayed folder, so the route is tried from the root. The stacks are cut
        // only once it is found: with /r/a displayed, opening /r/b/c cuts to /r, then adds b and
        // c.
        down = foldersDownTo(*root_, rootPath_, node, path);
        if (!down.empty()) {
            nodeStack_.resize(1);
            crumbs_.resize(1);
        }
    }
    // Neither route reached this node, so it goes straight on top with the path as given; the loop
    // below then has nothing to add.
    if (down.empty()) {
        nodeStack_.push_back(ConstNodeRef(root_, node));
        crumbs_.push_back(Crumb::make(path, nameText(node->name())));
    }
    for (const FileNode* folder : down) {
        nodeStack_.push_back(ConstNodeRef(root_, folder));
        crumbs_.push_back(Crumb::make(Paths::child(crumbs_.back().path, folder->name()), nameText(folder->name())));
    }
    emit nodeStackChanged();
    emit crumbsChanged();
    clearSelection();
    bumpVersion();
}

void ScanModel::goUp()
{
    if (nodeStack_.size() < 2)
        return;
    // Slots on nodeStackChanged run before the crumb goes: from three levels they see 2 nodes and
    // 3 crumbs.
    nodeStack_.pop_back();
    emit nodeStackChanged();
    crumbs_.pop_back();
    emit crumbsChanged();
    clearSelection();
    bumpVersion();
}

void ScanModel::goTo(int64_t index)
{
    // With 3 crumbs only 0 and 1 act; 2 is already displayed, so the selection and version stay
    // untouched.
    if (index < 0 || size_t(index) >= crumbs_.size() || size_t(index) + 1 == crumbs_.size())
        return;
    const size_t kept = size_t(index) + 1;
    nodeStack_.resize(std::min(nodeStack_.size(), kept));
    emit nodeStackChanged();
    crumbs_.resize(kept);
    emit crumbsChanged();
    clearSelection();
    bumpVersion();
}

void ScanModel::reveal(const std::string& path)
{
    if (!root_)
        return;
    const auto pieces = NodeLookup::piecesBelow(rootPath_, path);
    if (!pieces)
        return;

    // Built aside, so the published stacks keep their old state until the whole chain is known.
    std::vector<ConstNodeRef> chain{root_};
    std::vector<Crumb> crumbs{Crumb::make(rootPath_, displayName(rootPath_))};
    for (const FileNode* node : NodeLookup::descend(*root_, *pieces)) {
        chain.push_back(ConstNodeRef(root_, node));
        crumbs.push_back(Crumb::make(Paths::child(crumbs.back().path, node->name()), nameText(node->name())));
    }

    // The deepest item found is selected inside its parent, not entered.
    const FileNode* target = nullptr;
    std::optional<std::string> targetPath;
    // For /r/a/b the chain is r, a, b: b is selected and a displayed. If nothing below the root
    // was found, the root is displayed with no selection.
    if (chain.size() > 1) {
        target = chain.back().get();
        chain.pop_back();
        targetPath = std::move(crumbs.back().path);
        crumbs.pop_back();
    }

    nodeStack_ = std::move(chain);
    emit nodeStackChanged();
    crumbs_ = std::move(crumbs);
    emit crumbsChanged();
    // Both halves of the selection are in place before either is announced.
    selectedNode_ = target ? ConstNodeRef(root_, target) : nullptr;
    selectedPath_ = std::move(targetPath);
    emit selectedNodeChanged();
    emit selectedPathChanged();
    setSidebarMode(SidebarMode::contents);
    setSearchOpen(false);
    bumpVersion();
}

// --- Search

namespace {

// Spaces of every kind and tabs; line breaks stay.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmedQuery(const QString& query)
{
    qsizetype first = 0;
    qsizetype end = query.size();
    while (first < end && isBlank(query[first]))
        ++first;
    while (end > first && isBlank(query[end - 1]))
        --end;
    return query.mid(first, end - first);
}

// User-perceived characters, up to `enough`.
int characterCount(const QString& text, int enough)
{
    // Counts graphemes, not QChars: an e followed by a combining accent is one character, too
    // short to search.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (count < enough && finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

void ScanModel::setSearchQuery(const QString& query)
{
    searchQuery_ = query;
    emit searchQueryChanged();
    scheduleSearch();
}

bool ScanModel::isSearchableQuery(const QString& query)
{
    return characterCount(trimmedQuery(query), 2) >= 2;
}

void ScanModel::scheduleSearch()
{
    // Dropping the waiting search first means each keystroke restarts the delay and an older query
    // cannot run later.
    cancelPendingSearch();
    if (root_ && isSearchableQuery(searchQuery_)) {
        pendingSearch_ = PendingSearch{trimmedQuery(searchQuery_), root_, rootPath_};
        searchTimer_.start();
        return;
    }
    // A query too short to search empties the list at once, whereas a searchable one leaves the
    // old hits until its own search has run.
    searchResults_.clear();
    emit searchResultsChanged();
}

void ScanModel::cancelPendingSearch()
{
    searchTimer_.stop();
    pendingSearch_.reset();
}

void ScanModel::runPendingSearch()
{
    if (!pendingSearch_)
        return;
    const PendingSearch search = std::move(*pendingSearch_);
    // Emptied before the signal, so a slot that sets a new query from searchResultsChanged keeps
    // its pending search.
    pendingSearch_.reset();
    searchResults_ = TreeSearch::search(search.query, *search.tree, search.rootPath, searchLimit);
    emit searchResultsChanged();
}
