/*
 * Prepares the welcome screen: the fixed starting points, the mounted volumes, the recent scans
 * and the disk-access card, with the commands that start a scan from them. Volumes are read into
 * mounted_ by listVolumes(), then turned into rows by rebuildVolumes(); recents come straight from
 * the model. Listing is tied to shown_: it happens when the screen appears, when the mount table
 * changes and when the application becomes active again. Row numbers coming back from the view
 * index the same lists the rows were built from, so both must keep one order.
 */
#include "UI/WindowModel/WelcomeViewModel.h"

#include "Access/DiskAccess.h"
#include "Access/UserTrash.h"
#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Model/Utf8.h"
#include "Platform/MountTableWatcher.h"
#include "Platform/Mounts.h"
#include "Platform/Paths.h"
#include "Platform/Workspace.h"
#include "Session/ScanModel.h"
#include "UI/WindowModel/WindowActions.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>

#include <filesystem>

namespace {

// For display only: the home folder is shortened and the bytes made readable, so the result must
// not be used as a path to scan.
QString shown(const std::string& path)
{
    return Utf8::readable(Paths::abbreviatingHome(path));
}

bool isFolder(const std::string& path)
{
    // The overload with an error code returns false for a missing or unreachable path, where the
    // other one would throw.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string standardPath(QStandardPaths::StandardLocation location)
{
    // Qt returns an empty string when it cannot determine a location; isFolder() then answers
    // false and the target shows as unavailable.
    return QFile::encodeName(QStandardPaths::writableLocation(location)).toStdString();
}

} // namespace

WelcomeViewModel::WelcomeViewModel(ScanModel& model, WindowActions& actions, QObject* parent)
    : QObject(parent)
    , model_(model)
    , actions_(actions)
{
    connect(&model, &ScanModel::recentsChanged, this, &WelcomeViewModel::rebuildRecents);
    connect(&model, &ScanModel::hasFullDiskAccessChanged, this, &WelcomeViewModel::changed);
    // The rows hold translated text, so both lists are rebuilt, from mounted_ without listing the
    // volumes again. rebuildVolumes() emits nothing itself; rebuildRecents() comes last and its
    // `changed` covers both.
    connect(&Localizer::shared(), &Localizer::languageChanged, this, [this] {
        rebuildVolumes();
        rebuildRecents();
    });
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Volumes may have changed while another application was in front. A hidden screen
            // skips the work, since setShown() lists them when it appears.
            if (state == Qt::ApplicationActive && shown_)
                listVolumes();
        });
    }
    // Creates the first watcher, which setShown() uses without a null test, so this must stay in
    // the constructor.
    setSources({});
    rebuildRecents();
}

WelcomeViewModel::~WelcomeViewModel() = default;

void WelcomeViewModel::setSources(WelcomeSources sources)
{
    sources_ = std::move(sources);
    // Deleting the old watcher also drops its connection, so only the new table can trigger a
    // listing. The replacement watches Mounts::ownTable when the sources name no table, and takes
    // over the current shown state.
    delete watcher_;
    watcher_ = new MountTableWatcher(sources_.mountTable.empty() ? Mounts::ownTable : sources_.mountTable, this);
    watcher_->setEnabled(shown_);
    connect(watcher_, &MountTableWatcher::changed, this, &WelcomeViewModel::listVolumes);
    if (shown_)
        listVolumes();
}

QString WelcomeViewModel::title() const
{
    return translated(QStringLiteral("Où passe votre espace disque ?"));
}

QString WelcomeViewModel::prompt() const
{
    return translated(QStringLiteral("Choisissez un point de départ."));
}

QString WelcomeViewModel::pickText() const
{
    return translated(QStringLiteral("Choisir un autre dossier…"));
}

// Reads the disk at each call: the root volume's figures and whether each folder exists. The
// table's order is the contract with scanTarget(), where index 0 is the home folder and index 7
// the root.
std::vector<WelcomeViewModel::Target> WelcomeViewModel::targets() const
{
    const std::string home = Paths::home();
    const std::optional<VolumeInfo> root = sources_.volumeFigures("/");
    const struct {
        QString title;
        const char* symbol;
        std::string path;
    } table[] = {
        {translated(QStringLiteral("Dossier de départ")), "house.fill", home},
        {translated(QStringLiteral("Documents")), "doc.fill", standardPath(QStandardPaths::DocumentsLocation)},
        {translated(QStringLiteral("Téléchargements")), "arrow.down.circle.fill",
         standardPath(QStandardPaths::DownloadLocation)},
        {translated(QStringLiteral("Bureau")), "menubar.dock.rectangle", standardPath(QStandardPaths::DesktopLocation)},
        {translated(QStringLiteral("Corbeille")), "trash.fill", UserTrash::folder() + "/files"},
        {translated(QStringLiteral("Bibliothèque")), "books.vertical.fill", home + "/.local"},
        {translated(QStringLiteral("Applications")), "square.grid.2x2.fill", "/usr"},
        {root ? root->shownName() : VolumeInfo::unlabelledName(), "internaldrive.fill", "/"},
    };
    std::vector<Target> targets;
    for (const auto& entry : table) {
        // A missing folder stays in the list marked unavailable instead of being dropped, so the
        // indexes never shift.
        targets.push_back({entry.title, QString::fromLatin1(entry.symbol), entry.path, shown(entry.path),
                           fillPlaceholders(translated(QStringLiteral("Analyser %@")), {entry.title}),
                           isFolder(entry.path)});
    }
    return targets;
}

QString WelcomeViewModel::volumesTitle() const
{
    return translated(QStringLiteral("Autres volumes"));
}

QString WelcomeViewModel::recentsTitle() const
{
    return translated(QStringLiteral("Analyses précédentes"));
}

QString WelcomeViewModel::forgetToolTip() const
{
    return translated(QStringLiteral("Retirer de la liste"));
}

bool WelcomeViewModel::showsDiskAccessCard() const
{
    return !model_.hasFullDiskAccess();
}

WelcomeViewModel::DiskAccessTexts WelcomeViewModel::diskAccessTexts() const
{
    return {translated(QStringLiteral("Autoriser Korvex une fois pour toutes")),
            translated(QStringLiteral("Sans accès complet au disque, macOS redemande l'autorisation dossier par "
                                      "dossier et certains dossiers restent invisibles. Accordez-le une fois : "
                                      "Korvex ne posera plus la question.")),
            translated(QStringLiteral("Ouvrir les réglages")), translated(QStringLiteral("Révéler Korvex.app")),
            translated(QStringLiteral("À glisser dans la liste des réglages si Korvex n'y figure pas encore"))};
}

void WelcomeViewModel::setShown(bool shown)
{
    // Repeated calls with the same state stop here, so the volumes are listed once per appearance.
    if (shown == shown_)
        return;
    shown_ = shown;
    watcher_->setEnabled(shown);
    if (shown)
        listVolumes();
}

void WelcomeViewModel::listVolumes()
{
    // The listing is kept because a change of language rebuilds the rows from it, and scanVolume()
    // needs the raw paths that the rows show only in readable form.
    mounted_ = sources_.mountedVolumes();
    rebuildVolumes();
    // The targets are read again with the volumes: a folder may have come or gone meanwhile.
    emit changed();
}

void WelcomeViewModel::rebuildVolumes()
{
    std::vector<WelcomeRowsModel::Row> rows;
    // One row per volume in the same order, as scanVolume() relies on it. The last field, the
    // forget button's name, stays empty because a volume cannot be removed from the list.
    for (const MountedVolume& volume : mounted_) {
        const QString path = Utf8::readable(volume.path);
        rows.push_back({volume.isReadOnly ? QStringLiteral("opticaldiscdrive") : QStringLiteral("externaldrive"),
                        volume.name,
                        volume.isReadOnly ? fillPlaceholders(translated(QStringLiteral("%@ · lecture seule")), {path})
                                          : path,
                        Fmt::bytes(volume.total),
                        fillPlaceholders(translated(QStringLiteral("%@ libres")), {Fmt::bytes(volume.free)}),
                        fillPlaceholders(translated(QStringLiteral("Analyser le volume %@")), {volume.name}),
                        {}});
    }
    volumes_.setRows(std::move(rows));
}

void WelcomeViewModel::rebuildRecents()
{
    std::vector<WelcomeRowsModel::Row> rows;
    // Rows follow the order of the model's recents, which scanRecent() and forgetRecent() index
    // directly. The forget name is filled in, so these rows do get the button.
    for (const RecentFolder& recent : model_.recents()) {
        rows.push_back({QStringLiteral("clock.arrow.circlepath"), recent.name, shown(RecentsStore::location(recent)),
                        Fmt::bytes(recent.size), Fmt::dateTime(recent.lastScan),
                        fillPlaceholders(translated(QStringLiteral("Réanalyser %@")), {recent.name}),
                        fillPlaceholders(translated(QStringLiteral("Retirer %@ des analyses précédentes")),
                                         {recent.name})});
    }
    recents_.setRows(std::move(rows));
    emit changed();
}

void WelcomeViewModel::scan(const std::string& path)
{
    model_.start(path);
}

void WelcomeViewModel::scanTarget(int index)
{
    // The targets are built again for the click, so a folder deleted since the screen was drawn is
    // refused. Index 6, for example, scans /usr only if it is a folder now; an index outside the
    // table does nothing.
    const std::vector<Target> all = targets();
    if (index >= 0 && size_t(index) < all.size() && all[size_t(index)].available)
        scan(all[size_t(index)].path);
}

void WelcomeViewModel::scanVolume(int row)
{
    if (row >= 0 && size_t(row) < mounted_.size())
        scan(mounted_[size_t(row)].path);
}

void WelcomeViewModel::scanRecent(int row)
{
    const RecentFolders& recents = model_.recents();
    // The scan starts from the location the store derives from the entry, the same one the row
    // displays in shortened form.
    if (row >= 0 && size_t(row) < recents.size())
        scan(RecentsStore::location(recents[size_t(row)]));
}

void WelcomeViewModel::forgetRecent(int row)
{
    const RecentFolders& recents = model_.recents();
    // The entry is identified to the model by its stored path, not by its row or its displayed
    // location. The row itself goes when recentsChanged leads to rebuildRecents().
    if (row >= 0 && size_t(row) < recents.size())
        model_.forgetRecent(recents[size_t(row)].path);
}

void WelcomeViewModel::pick()
{
    actions_.pickFolder()->trigger();
}

void WelcomeViewModel::openDiskAccessSettings()
{
    DiskAccess::openFullDiskAccessSettings();
}

void WelcomeViewModel::revealApplication()
{
    // encodeName() gives the path in the file system's own encoding, the form used for the other
    // paths here.
    model_.workspace().reveal(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
}
