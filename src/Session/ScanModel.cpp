#include "Session/ScanModel.h"

#include "Model/Fmt.h"
#include "Model/NodeLookup.h"
#include "Platform/Workspace.h"
#include "Session/ScanHeadStart.h"
#include "Session/ScanModelBackground.h"
#include "Scan/DiskScanner.h"
#include "Scan/DisplayName.h"

#include <QDateTime>
#include <QPointer>

#include <cmath>
#include <filesystem>
#include <utility>

namespace {

// `pending` with the items the new digest no longer records looked up in `tree`, scanned at
// `path`. On the main thread the tree is read as it stands, patches included: an item moved
// to the Trash since the scan is gone.
ScanComparison resolvedInTree(PendingComparison pending, const FileNode& tree, const std::string& path)
{
    return std::move(pending).resolve([&](const std::string& itemPath) -> std::optional<int64_t> {
        const FileNode* node = NodeLookup::findText(tree, path, itemPath);
        return node ? std::optional<int64_t>(node->size) : std::nullopt;
    });
}

} // namespace

ScanModel::ScanModel(ScanServices services, QObject* parent)
    : QObject(parent)
    , services_(std::move(services))
    , volume_(services_.volumeFigures("/"))
    , recents_(services_.loadRecents())
    , hasFullDiskAccess_(services_.hasFullDiskAccess())
{
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(services_.searchDelay);
    connect(&searchTimer_, &QTimer::timeout, this, &ScanModel::runPendingSearch);
    connect(&Localizer::shared(), &Localizer::languageChanged, this, &ScanModel::nameScannedFolderAgain);
}

ScanModel::~ScanModel()
{
    if (phase_ == Phase::scanning && scanner_)
        scanner_->cancel();
}

// --- Setters of the published properties

void ScanModel::setPhase(Phase phase)
{
    phase_ = phase;
    emit phaseChanged();
}

void ScanModel::bumpVersion()
{
    ++version_;
    // Before anyone hears of the change: no walk goes on over a tree or focus that changed.
    insightWalks_.start(current(), currentPath(), version_);
    emit versionChanged();
}

void ScanModel::setStats(ScanStats stats)
{
    stats_ = std::move(stats);
    emit statsChanged();
}

void ScanModel::setElapsed(double seconds)
{
    elapsed_ = seconds;
    emit elapsedChanged();
}

void ScanModel::select(const FileNode* node, std::optional<std::string> path)
{
    selectedPath_ = std::move(path);
    // Aliases the tree's own handle, so the selection keeps the tree alive.
    selectedNode_ = node && root_ ? ConstNodeRef(root_, node) : nullptr;
    emit selectedPathChanged();
    emit selectedNodeChanged();
}

void ScanModel::setSelectedPath(std::optional<std::string> path)
{
    selectedPath_ = std::move(path);
    emit selectedPathChanged();
}

void ScanModel::setSelectedNode(const FileNode* node)
{
    // Aliases the tree's own handle, so the selection keeps the tree alive.
    selectedNode_ = node && root_ ? ConstNodeRef(root_, node) : nullptr;
    emit selectedNodeChanged();
}

void ScanModel::dropTree()
{
    insightWalks_.stop();
    root_.reset();
    emit rootChanged();
    crumbs_.clear();
    emit crumbsChanged();
    nodeStack_.clear();
    emit nodeStackChanged();
    clearSelection();
}

void ScanModel::clearSelection()
{
    select(nullptr, std::nullopt);
}

void ScanModel::setErrorMessage(std::optional<QString> message)
{
    errorMessage_ = std::move(message);
    emit errorMessageChanged();
}

void ScanModel::setTrashRequest(std::optional<TrashRequest> request)
{
    trashRequest_ = std::move(request);
    emit trashRequestChanged();
}

void ScanModel::setEmptyTrashRequest(std::optional<EmptyTrashRequest> request)
{
    emptyTrashRequest_ = std::move(request);
    emit emptyTrashRequestChanged();
}

void ScanModel::setSidebarMode(SidebarMode mode)
{
    sidebarMode_ = mode;
    emit sidebarModeChanged();
}

void ScanModel::setSearchOpen(bool open)
{
    isSearchOpen_ = open;
    emit isSearchOpenChanged();
}

void ScanModel::setRecents(RecentFolders recents)
{
    recents_ = std::move(recents);
    emit recentsChanged();
}

void ScanModel::forgetRecent(const std::string& path)
{
    setRecents(services_.forgetRecent(path));
}

Workspace& ScanModel::workspace() const
{
    return services_.workspace ? *services_.workspace : Workspace::shared();
}

void ScanModel::setHasFullDiskAccess(bool granted)
{
    hasFullDiskAccess_ = granted;
    emit hasFullDiskAccessChanged();
}

void ScanModel::probeFullDiskAccess()
{
    setHasFullDiskAccess(services_.hasFullDiskAccess());
}

// --- Scan lifecycle

double ScanModel::secondsSinceStart() const
{
    return std::chrono::duration<double>(Clock::now() - startedAt_).count();
}

void ScanModel::start(const std::string& path)
{
    if (phase_ == Phase::scanning)
        return;
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        setErrorMessage(translated(QStringLiteral("Ce dossier est introuvable.")));
        return;
    }

    // A search scheduled on the tree about to go must not land on the new scan.
    cancelPendingSearch();
    // The launch folder may be under way already; a head start of another folder is let go.
    std::shared_ptr<ScanHeadStart> headStart = std::exchange(services_.headStart, nullptr);
    if (headStart && !headStart->take(path))
        headStart.reset();
    std::shared_ptr<DiskScanner> scanner = headStart ? headStart->scanner() : services_.makeScanner();
    scanner_ = scanner;

    rootPath_ = path;
    emit rootPathChanged();
    dropTree();
    scannedFolder_.reset();
    setStats({});
    volume_ = services_.volumeFigures(path);
    emit volumeChanged();
    setPhase(Phase::scanning);

    startedAt_ = headStart ? headStart->startedAt() : Clock::now();
    setElapsed(secondsSinceStart());

    ticker_ = std::make_unique<QTimer>();
    ticker_->setTimerType(Qt::PreciseTimer);
    ticker_->setInterval(services_.progressInterval);
    connect(ticker_.get(), &QTimer::timeout, this, [this, scanner] { tick(*scanner); });
    ticker_->start();

    ScanModelBackground::run([scanner, headStart, path, model = QPointer<ScanModel>(this)]() mutable {
        NodeRef tree = headStart ? headStart->tree() : scanner->scan(path);
        headStart.reset();
        ScanStats finalStats = scanner->stats();
        std::optional<ScannedFolder> scanned = scanner->scannedFolder();
        ScanModelBackground::onMainThread([model = std::move(model), scanner = std::move(scanner),
                                           finalStats = std::move(finalStats), tree = std::move(tree), path,
                                           scanned = std::move(scanned)]() mutable {
            if (model)
                model->finishScan(scanner, finalStats, tree, path, std::move(scanned));
        });
    });
}

void ScanModel::tick(const DiskScanner& scanner)
{
    if (phase_ != Phase::scanning)
        return;
    setStats(scanner.stats());
    setElapsed(secondsSinceStart());
}

void ScanModel::finishScan(const std::shared_ptr<DiskScanner>& scanner, ScanStats finalStats, const NodeRef& tree,
                           const std::string& path, std::optional<ScannedFolder> scanned)
{
    // A cancelled or superseded scan is dropped.
    if (!scanner_ || scanner_ != scanner)
        return;
    ticker_.reset();
    // Only its identity mattered; its bookkeeping of a large scan is not worth keeping.
    scanner_.reset();

    setStats(std::move(finalStats));
    setElapsed(secondsSinceStart());
    scannedFolder_ = std::move(scanned);
    root_ = tree;
    emit rootChanged();
    const QString name = displayName(path);
    crumbs_ = {Crumb::make(path, name)};
    emit crumbsChanged();
    nodeStack_ = {tree};
    emit nodeStackChanged();
    lastScanDuration_ = elapsed_;
    emit lastScanDurationChanged();
    setRecents(services_.recordRecent(path, name, tree->size));
    setHasFullDiskAccess(services_.hasFullDiskAccess());
    bumpVersion();
    setPhase(Phase::ready);

    compareWithPreviousScan(tree, path);
}

void ScanModel::nameScannedFolderAgain()
{
    if (crumbs_.empty())
        return;
    QString name = displayName(crumbs_.front().path);
    if (name == crumbs_.front().name)
        return;
    crumbs_.front().name = std::move(name);
    emit crumbsChanged();
}

void ScanModel::compareWithPreviousScan(const NodeRef& tree, const std::string& path)
{
    comparison_.reset();
    emit comparisonChanged();

    // The digest reads the tree, so it is made here, where the tree is owned and patched;
    // only the comparison and the file's reading and writing go to the background.
    ScanDigest digest = ScanDigest::make(*tree, path, QDateTime::currentDateTimeUtc());
    digest.scannedEntries = stats_.files + stats_.dirs;
    ScanModelBackground::runLasting([digest = std::move(digest), compareAndStore = services_.compareAndStore,
                                     scanned = std::weak_ptr<FileNode>(tree),
                                     model = QPointer<ScanModel>(this)]() mutable {
        std::optional<PendingComparison> result = compareAndStore(digest);
        ScanModelBackground::onMainThread([model = std::move(model), scanned = std::move(scanned),
                                           result = std::move(result), path = digest.rootPath]() mutable {
            if (!model)
                return;
            // Dropped once another tree is shown, or none.
            const NodeRef tree = scanned.lock();
            if (!tree || tree != model->root_)
                return;
            if (result)
                model->comparison_ = resolvedInTree(std::move(*result), *tree, path);
            else
                model->comparison_.reset();
            emit model->comparisonChanged();
        });
    });
}

bool ScanModel::waitForLastingWork(std::chrono::milliseconds timeout)
{
    return ScanModelBackground::lastingWork().waitFor(timeout);
}

void ScanModel::cancel()
{
    if (scanner_) {
        scanner_->cancel();
        scanner_.reset();
    }
    ticker_.reset();
    setPhase(root_ ? Phase::ready : Phase::idle);
}

void ScanModel::rescan()
{
    if (rootPath_.empty())
        return;
    start(std::string(rootPath_));
}

void ScanModel::goHome()
{
    if (phase_ != Phase::ready)
        return;
    cancelPendingSearch();
    dropTree();
    lastScanDuration_ = 0;
    emit lastScanDurationChanged();
    setPhase(Phase::idle);
    bumpVersion();
}

QString ScanModel::scanDurationSummary(double seconds)
{
    if (!(seconds > 0))
        return {};
    if (seconds < 0.1)
        return translated(QStringLiteral("analysé en moins de 0,1 s"));
    // One decimal below 10 s, none from there; halves go to the even digit; no trailing zero.
    const int digits = seconds < 10 ? 1 : 0;
    const double scale = digits ? 10.0 : 1.0;
    const double rounded = std::nearbyint(seconds * scale) / scale;
    const bool whole = rounded == std::trunc(rounded);
    QString number = Fmt::locale().toString(rounded, 'f', whole ? 0 : 1);
    if (number.isEmpty())
        number = QString::number(int64_t(seconds));
    return translated(QStringLiteral("analysé en %@ s")).replace(QLatin1String("%@"), number);
}
