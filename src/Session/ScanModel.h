#pragma once

#include "Insights/CleanupScanner.h"
#include "Model/Color.h"
#include "Insights/DigestStore.h"
#include "Insights/LargestFiles.h"
#include "Model/Localization.h"
#include "Access/RecentsStore.h"
#include "Session/InsightWalks.h"
#include "Session/ScanServices.h"
#include "Session/ScanModelTypes.h"
#include "Scan/ScanStats.h"
#include "Scan/VolumeInfo.h"
#include "Chart/SunburstLayout.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class DiskScanner;
class Workspace;
namespace UserTrash {
struct Emptying;
}

// The observable state of one main window: one scan at a time with its progress, the
// scanned tree with the focus stack and breadcrumbs, the selection, the pending
// confirmations, the sidebar mode, the search, the comparison with the previous scan, the
// recent folders and the Full Disk Access flag.
//
// Lives on the main thread and is only touched there. Every published property has a
// getter and a no-argument ...Changed signal, emitted on every assignment (even of the same
// value), in the order the operations document. Work sent to other threads hands its result
// back through the main event loop and holds the model weakly: once the model is gone it
// does nothing.
class ScanModel : public QObject {
    Q_OBJECT
public:
    enum class Phase { idle, scanning, ready };

    // Takes the figures of "/", the stored recent folders and the Full Disk Access flag from
    // `services`.
    explicit ScanModel(ScanServices services = {}, QObject* parent = nullptr);
    // Stops a running scan: nobody is left to receive it.
    ~ScanModel() override;

    // --- Published properties
    Phase phase() const { return phase_; }
    const NodeRef& root() const { return root_; }
    // Kept after goHome().
    const std::string& rootPath() const { return rootPath_; }
    // Index 0 is the scanned folder; the last one the displayed folder.
    const std::vector<Crumb>& crumbs() const { return crumbs_; }
    // Parallel to crumbs(): index 0 is root().
    const std::vector<ConstNodeRef>& nodeStack() const { return nodeStack_; }
    const ScanStats& stats() const { return stats_; }
    const std::optional<VolumeInfo>& volume() const { return volume_; }
    double elapsed() const { return elapsed_; }
    // Bumped on every change of tree or focus.
    int64_t version() const { return version_; }
    const std::optional<std::string>& selectedPath() const { return selectedPath_; }
    const ConstNodeRef& selectedNode() const { return selectedNode_; }
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    const std::optional<TrashRequest>& trashRequest() const { return trashRequest_; }
    const std::optional<EmptyTrashRequest>& emptyTrashRequest() const { return emptyTrashRequest_; }
    bool isEmptyingTrash() const { return isEmptyingTrash_; }
    SidebarMode sidebarMode() const { return sidebarMode_; }
    const std::optional<ScanComparison>& comparison() const { return comparison_; }
    const QString& searchQuery() const { return searchQuery_; }
    const std::vector<SearchHit>& searchResults() const { return searchResults_; }
    bool isSearchOpen() const { return isSearchOpen_; }
    double lastScanDuration() const { return lastScanDuration_; }
    const RecentFolders& recents() const { return recents_; }
    bool hasFullDiskAccess() const { return hasFullDiskAccess_; }

    // --- What the views set themselves
    // The selection, both halves at once: `node` of the displayed tree (or null) found at
    // `path`. Both are assigned before either signal fires, path first.
    void select(const FileNode* node, std::optional<std::string> path);
    void setSelectedPath(std::optional<std::string> path);
    // A node of the displayed tree, or null.
    void setSelectedNode(const FileNode* node);
    void setErrorMessage(std::optional<QString> message);
    // Made by requestTrash(); the views only clear it.
    void setTrashRequest(std::optional<TrashRequest> request);
    void setEmptyTrashRequest(std::optional<EmptyTrashRequest> request);
    void setSidebarMode(SidebarMode mode);
    // Stores, publishes, then schedules the search (0.25 s later, at least 2 characters).
    void setSearchQuery(const QString& query);
    // Whether a search runs for `query`: at least two characters once the spaces and tabs
    // around it are trimmed.
    static bool isSearchableQuery(const QString& query);
    void setSearchOpen(bool open);
    void setRecents(RecentFolders recents);
    // Drops a folder from the stored recent folders and publishes what is left.
    void forgetRecent(const std::string& path);
    void setHasFullDiskAccess(bool granted);
    // Asks the system again (the application became active).
    void probeFullDiskAccess();

    // --- Derived
    // The displayed folder: the top of the focus stack, or null.
    ConstNodeRef current() const;
    // The displayed folder's path: the last crumb's, or rootPath() without crumbs.
    std::string currentPath() const;
    // "analysé en … s" for the last finished scan, translated; empty before any.
    QString lastScanSummary() const { return scanDurationSummary(lastScanDuration_); }
    // The rule behind lastScanSummary(), in the interface language and its locale.
    static QString scanDurationSummary(double seconds);

    // --- Scan lifecycle
    // Ignored while scanning; a path that is not an existing folder (links followed) only
    // sets errorMessage.
    void start(const std::string& path);
    void cancel();
    // start(rootPath()) unless no folder was ever scanned.
    void rescan();
    // Back to the welcome screen; only from the ready phase.
    void goHome();

    // --- Navigation (the focus stack and breadcrumbs)
    // Enters `node`, a folder with children of the displayed tree, found at `path`.
    void open(const FileNode* node, const std::string& path);
    void goUp();
    // Cuts both stacks after the crumb at `index`.
    void goTo(int64_t index);
    // Shows the item's parent with the item selected; the deepest item found on a path
    // that leads out of the tree.
    void reveal(const std::string& path);

    // --- Trash
    // Asks the Trash guard about the item at `path` of the scan: publishes a request bound
    // to the object the scan recorded there, named and sized as the tree holds it, or the
    // guard's reason as the error message.
    void requestTrash(const std::string& path);
    // Publishes a new request to empty the Trash, whose folder in the tree holds `fileCount`
    // files taking `size` bytes.
    void requestEmptyTrash(int64_t fileCount, int64_t size);
    // Carries out trashRequest(): the guard again, which must find the very object of the
    // request, then the workspace's move; on success the item leaves the tree.
    void confirmTrash();
    // Carries out emptyTrashRequest() in the background; what was deleted leaves the tree.
    void confirmEmptyTrash();

    // Waits at most `timeout` for the background work of every model whose effect outlives
    // the window (a scan's digest being stored, the Trash being emptied); true when none is
    // left. A process ending waits for this alone.
    static bool waitForLastingWork(std::chrono::milliseconds timeout);

    // --- Derived data of the displayed folder
    // The bands that close the chart's first ring while the scanned folder is displayed.
    std::vector<DiskBand> trailingBands(ColorScheme scheme) const;
    // Cached per version.
    std::vector<LargeFile> largestFiles();
    // Cached per version and interface language.
    std::vector<CleanupSuggestion> cleanupSuggestions();
    // Both are worked out on the main thread's idle turns after each change of tree or focus;
    // true once they are, when asking for them costs no walk.
    bool insightsReady() const { return insightWalks_.ready(version_); }

    static constexpr int searchLimit = 60;
    static constexpr int largestLimit = 100;

    // The file manager, clipboard and Trash the model and its views hand items to.
    Workspace& workspace() const;

signals:
    void phaseChanged();
    void rootChanged();
    void rootPathChanged();
    void crumbsChanged();
    void nodeStackChanged();
    void statsChanged();
    void volumeChanged();
    void elapsedChanged();
    void versionChanged();
    void selectedPathChanged();
    void selectedNodeChanged();
    void errorMessageChanged();
    void trashRequestChanged();
    void emptyTrashRequestChanged();
    void isEmptyingTrashChanged();
    void sidebarModeChanged();
    void comparisonChanged();
    void searchQueryChanged();
    void searchResultsChanged();
    void isSearchOpenChanged();
    void lastScanDurationChanged();
    void recentsChanged();
    void hasFullDiskAccessChanged();

private:
    using Clock = std::chrono::steady_clock;

    // A search waiting for its debounce: the tree and its path are taken together.
    struct PendingSearch {
        QString query;
        NodeRef tree;
        std::string rootPath;
    };

    void setPhase(Phase phase);
    void bumpVersion();
    void clearSelection();
    // The tree, the breadcrumbs, the focus stack and the selection go, in that order.
    void dropTree();
    void setStats(ScanStats stats);
    void setElapsed(double seconds);
    double secondsSinceStart() const;

    void tick(const DiskScanner& scanner);
    // The scanned folder's name may be a word of the interface's own (a disk without a
    // label): its crumb is named again in the language of the moment.
    void nameScannedFolderAgain();
    void finishScan(const std::shared_ptr<DiskScanner>& scanner, ScanStats finalStats, const NodeRef& tree,
                    const std::string& path, std::optional<ScannedFolder> scanned);
    void compareWithPreviousScan(const NodeRef& tree, const std::string& path);

    void scheduleSearch();
    void cancelPendingSearch();
    void runPendingSearch();

    void moveToTrash(const TrashRequest& request);
    void finishEmptying(const UserTrash::Emptying& emptying);
    // Removes the items at `paths` from the tree and lowers their ancestors' totals; the
    // selection goes if it was among them or inside one. Nothing found: nothing changes.
    void removeFromTree(std::span<const std::string> paths);

    ScanServices services_;
    Phase phase_ = Phase::idle;
    NodeRef root_;
    std::string rootPath_;
    // The folder the shown tree was read from, as the scanner found it; moves to the Trash
    // reach their items from it.
    std::optional<ScannedFolder> scannedFolder_;
    std::vector<Crumb> crumbs_;
    std::vector<ConstNodeRef> nodeStack_;
    ScanStats stats_;
    std::optional<VolumeInfo> volume_;
    double elapsed_ = 0;
    int64_t version_ = 0;
    std::optional<std::string> selectedPath_;
    ConstNodeRef selectedNode_;
    std::optional<QString> errorMessage_;
    std::optional<TrashRequest> trashRequest_;
    std::optional<EmptyTrashRequest> emptyTrashRequest_;
    bool isEmptyingTrash_ = false;
    SidebarMode sidebarMode_ = SidebarMode::contents;
    std::optional<ScanComparison> comparison_;
    QString searchQuery_;
    std::vector<SearchHit> searchResults_;
    bool isSearchOpen_ = false;

    struct LargestCache {
        int64_t version;
        std::vector<LargeFile> files;
    };
    std::optional<LargestCache> largestCache_;
    struct CleanupCache {
        int64_t version;
        Language language;
        std::vector<CleanupSuggestion> items;
    };
    std::optional<CleanupCache> cleanupCache_;
    InsightWalks insightWalks_;
    std::optional<PendingSearch> pendingSearch_;
    QTimer searchTimer_;

    double lastScanDuration_ = 0;
    RecentFolders recents_;
    bool hasFullDiskAccess_ = true;

    // The running scan's; its identity decides whether a completion is applied.
    std::shared_ptr<DiskScanner> scanner_;
    std::unique_ptr<QTimer> ticker_;
    Clock::time_point startedAt_ = Clock::now();
};
