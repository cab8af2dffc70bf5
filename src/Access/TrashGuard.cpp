/*
 * Decides whether a path picked in a scanned tree may go to the Trash, and words the refusal when
 * it may not. check() turns the path into names below the scanned folder, has ScannedItem::reach
 * find the item from there, then hands its location to judge(), whose ordered rules compare texts
 * with the Places they are given. A path that is not one of the tree's goes to refusalOutside()
 * instead, which ends in a refusal whatever the rules answer. Nothing is moved here: an accepted
 * item is returned to the caller.
 */
#include "Access/TrashGuard.h"

#include "Access/UserTrash.h"
#include "Model/ErrorReason.h"
#include "Model/Localization.h"
#include "Model/NodeLookup.h"
#include "Platform/Mounts.h"
#include "Platform/Paths.h"

#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The French text is translated before it is filled in, so the lookup key stays the same whatever
// the path. The values go in as path, then `why`, the order of the two %@ in the last text of
// unreached().
QString reason(const char* french, const std::string& path = {}, const QString& why = {})
{
    return fillPlaceholders(translated(QString::fromUtf8(french)), {QFile::decodeName(path.c_str()), why});
}

constexpr const char* missingText = "Cet élément n'existe plus sur le disque.";
constexpr const char* linkOnTheWayText =
    "Le chemin de « %@ » passe désormais par un lien symbolique ou par un élément qui n'est plus un dossier. "
    "Korvex ne suit aucun lien pour mettre à la corbeille : relancez l'analyse.";
constexpr const char* notInScanText = "Cet élément n'appartient plus à l'analyse en cours. Relancez l'analyse.";
constexpr const char* changedSinceScanText =
    "« %@ » a changé depuis l'analyse : ce n'est plus l'élément que Korvex a mesuré. Relancez l'analyse.";

std::optional<std::string> realPath(const std::string& path)
{
    // With a null buffer realpath allocates the result, hence the copy and the free. It fails as
    // soon as one component is missing or cannot be searched, so a dangling link gives nothing
    // too.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string out = resolved;
    std::free(resolved);
    return out;
}

// A folder that does not exist yet keeps its plain path, so the rules still have a text to compare
// with.
std::string resolvedOrSame(const std::string& path) { return realPath(path).value_or(path); }

std::string encoded(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The part of `path` below `folder`: empty for the folder itself, nothing outside it.
std::optional<std::string_view> below(std::string_view path, std::string_view folder)
{
    if (!Paths::isSameOrBelow(path, folder))
        return std::nullopt;
    // Takes off the folder and its slash: "/home/a/b" below "/home/a" leaves "b". The root is its
    // own slash, so there only one character goes. The min is for the folder itself, where size()
    // + 1 would run one past the end.
    path.remove_prefix(std::min(path.size(), folder == "/" ? 1 : folder.size() + 1));
    return path;
}

bool strictlyBelow(const std::string& path, const std::string& folder)
{
    const std::optional<std::string_view> rest = below(path, folder);
    return rest && !rest->empty();
}

// A home at the root folder opens nothing: what lies below it is the whole disk.
bool insideTerritory(const std::string& path, const TrashGuard::Places& places)
{
    // Strictly below: a volume's mount point is not opened by being a volume root itself, only by
    // lying below the home or another volume.
    return (places.home != "/" && strictlyBelow(path, places.home))
        || std::ranges::any_of(places.volumeRoots, [&](const std::string& v) { return strictlyBelow(path, v); });
}

// The home Trash, or a volume's Trash: ".Trash" or ".Trash-$uid" right below a mount point.
bool insideATrash(const std::string& path, const TrashGuard::Places& places)
{
    return Paths::isSameOrBelow(path, places.trash)
        || std::ranges::any_of(places.topFolders, [&](const std::string& top) {
               const std::optional<std::string_view> rest = below(path, top);
               // The first name below the mount point: "/mnt/usb/.Trash-1000/files/a" on
               // "/mnt/usb" gives ".Trash-1000". Without a slash, find returns npos and substr
               // keeps the whole rest. Any suffix after ".Trash-" counts, so other users' Trash
               // folders are covered too.
               const std::string_view first = rest ? rest->substr(0, rest->find('/')) : std::string_view();
               return first == ".Trash" || first.starts_with(".Trash-");
           });
}

// Where the item itself lies: its parent folder resolved plus its own name. For a symbolic
// link this differs from the resolved path, and it is the link that the move acts on.
// None when the last component is "." or ".." (the path then names its resolved folder).
std::optional<std::string> ownLocation(const std::string& path)
{
    std::string_view p = path;
    // Trailing slashes would leave an empty name: "/a/b/" has to give the parent "/a" and the name
    // "b".
    while (p.size() > 1 && p.back() == '/')
        p.remove_suffix(1);
    // Relies on an absolute path, which check() has established before anything leads here;
    // without a slash the parent would be the name itself.
    const size_t slash = p.rfind('/');
    const std::string_view name = p.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    // For an item right below the root the slash is at 0 and the parent text would be empty, which
    // does not resolve.
    const std::optional<std::string> parent = realPath(slash == 0 ? "/" : std::string(p.substr(0, slash)));
    if (!parent)
        return std::nullopt;
    return Paths::child(*parent, name);
}

// The rules that judge a resolved location, in their order.
std::optional<QString> judge(const std::string& r, const std::string& scanRoot, const TrashGuard::Places& places)
{
    // The order also picks the words: the home is not strictly below itself, so the territory rule
    // would usually call it a system item, and a Trash inside the home has to be named before the
    // wider rules see it.
    if (r == places.home)
        return reason("Votre dossier de départ ne peut pas être mis à la corbeille.");
    if (insideATrash(r, places))
        return reason("« %@ » fait partie de la corbeille. Videz la corbeille pour libérer cette place.", r);
    if (!insideTerritory(r, places))
        return reason("« %@ » appartient au système. Korvex ne met à la corbeille que le contenu de votre dossier "
                      "personnel, des Applications et des volumes externes.",
                      r);
    // Exact matches only: ".config" in the home is refused, while ".config/app" goes on to the
    // next rules.
    if (std::ranges::find(places.coreFolders, r) != places.coreFolders.end())
        return reason("« %@ » est un dossier de base de votre compte. Entrez dedans pour supprimer ce qu'il contient.",
                      r);
    // Unlike the core folders, these refuse their contents as well: ".ssh/config" as much as
    // ".ssh".
    for (const std::string& folder : places.sensitiveFolders)
        if (Paths::isSameOrBelow(r, folder))
            return reason("« %@ » fait partie des données sensibles de votre compte (trousseau, clés, autorisations).",
                          r);
    // Has to precede the next test, which accepts the scanned folder along with what it holds.
    // Nothing returned means allowed.
    if (r == scanRoot)
        return reason("C'est le dossier analysé lui-même. Remontez d'un niveau pour le supprimer depuis le Finder.");
    if (Paths::isSameOrBelow(r, scanRoot))
        return std::nullopt;
    return reason(notInScanText);
}

// A path that is not one of the scanned tree's (outside it, or with ".." in it) is never
// allowed; resolving it only picks the words of the refusal.
QString refusalOutside(const std::string& path, const std::string& scannedPath, const TrashGuard::Places& places)
{
    const std::optional<std::string> resolved = realPath(path);
    if (!resolved)
        return reason(missingText);
    if (std::optional<QString> refused = judge(*resolved, scannedPath, places))
        return *refused;
    // A link may point to a place the rules accept and lie in one they refuse, so its own place is
    // judged as well.
    if (const std::optional<std::string> own = ownLocation(path))
        if (std::optional<QString> refused = judge(*own, scannedPath, places))
            return *refused;
    // Reached when every rule accepts: with "/data/scan" analysed, "/data/scan/x/../a" can resolve
    // inside it, yet its text does not follow the tree's names.
    return reason(notInScanText);
}

// The names below the scanned folder that `path` follows; nothing for a path that is not
// one of the tree's.
std::optional<std::string> relativeInTree(const std::string& path, const std::string& rootPath)
{
    const std::optional<std::vector<std::string_view>> pieces = NodeLookup::piecesBelow(rootPath, path);
    if (!pieces)
        return std::nullopt;
    std::string relative;
    for (std::string_view piece : *pieces) {
        // ".." could climb out of the scanned folder from a text that starts inside it.
        if (piece == "." || piece == "..")
            return std::nullopt;
        // The slash goes before each piece but the first: "a" and "b" give "a/b". The scanned
        // folder itself gives an empty text, which check() tells apart from nothing.
        relative.append(relative.empty() ? "" : "/").append(piece);
    }
    return relative;
}

// A verdict carries either the item or the text of the refusal; this is the second kind.
TrashGuard::Verdict refused(QString text) { return {std::nullopt, std::move(text)}; }

// Why an item could not be reached from the scanned folder.
QString unreached(const ScannedItem::Reached& reached, const std::string& path)
{
    switch (reached.failure) {
    case ScannedItem::Failure::folderChanged:
        return reason("Le dossier analysé n'est plus celui de l'analyse : il a été remplacé ou déplacé. Relancez "
                      "l'analyse.");
    case ScannedItem::Failure::linkOnTheWay:
        return reason(linkOnTheWayText, path);
    case ScannedItem::Failure::changedSinceScan:
        return reason(changedSinceScanText, path);
    case ScannedItem::Failure::missing:
        return reason(missingText);
    case ScannedItem::Failure::failed:
    // check() calls this only after a failure, so `none` is here just to complete the switch.
    case ScannedItem::Failure::none:
        break;
    }
    return reason("« %@ » n'a pas pu être mis à la corbeille (%@).", path, ErrorReason::of(reached.error));
}

} // namespace

namespace TrashGuard {

Places Places::current() { return current(Mounts::current(), Mounts::stats); }

Places Places::current(std::span<const MountEntry> mounts, const VolumeInfo::StatsOf& statsOf)
{
    Places places;
    // Resolved because judge() compares texts with resolved locations: a home reached through a
    // link would otherwise match nothing.
    places.home = resolvedOrSame(Paths::home());
    places.trash = resolvedOrSame(UserTrash::folder());
    const std::string data = encoded(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // Qt answers with an empty text for a location it cannot determine; that adds no entry.
    const auto add = [](std::vector<std::string>& list, const std::string& path) {
        if (!path.empty())
            list.push_back(resolvedOrSame(path));
    };
    // Both the usual names and Qt's answers are listed, since the XDG variables can move the
    // latter elsewhere. Duplicates do no harm: the rules only look for a match.
    for (const char* name : {".config", ".local", ".local/share", ".cache", ".local/share/Trash"})
        add(places.coreFolders, Paths::child(places.home, name));
    for (QStandardPaths::StandardLocation location :
         {QStandardPaths::DocumentsLocation, QStandardPaths::DesktopLocation, QStandardPaths::DownloadLocation,
          QStandardPaths::PicturesLocation, QStandardPaths::MusicLocation, QStandardPaths::MoviesLocation,
          QStandardPaths::PublicShareLocation, QStandardPaths::TemplatesLocation,
          QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
          QStandardPaths::GenericCacheLocation})
        add(places.coreFolders, encoded(QStandardPaths::writableLocation(location)));
    for (const char* name : {".ssh", ".gnupg", ".local/share/keyrings", ".pki"})
        add(places.sensitiveFolders, Paths::child(places.home, name));
    // The data folder can lie outside ".local/share", and its keyrings with it.
    if (!data.empty())
        add(places.sensitiveFolders, Paths::child(data, "keyrings"));
    for (const MountedVolume& volume : VolumeInfo::mountedVolumes(mounts, statsOf))
        places.volumeRoots.push_back(volume.path);
    // Every mount counts here, not just the volumes listed above, so a Trash is recognised even on
    // a mount that opens no territory.
    for (const MountEntry& mount : mounts)
        places.topFolders.push_back(mount.mountPoint);
    return places;
}

Verdict check(const std::string& path, const std::string& rootPath, const std::optional<ScannedFolder>& scanned,
              const std::optional<ScanRecord>& recorded)
{
    return check(path, rootPath, scanned, recorded, Places::current());
}

Verdict check(const std::string& path, const std::string& rootPath, const std::optional<ScannedFolder>& scanned,
              const std::optional<ScanRecord>& recorded, const Places& places)
{
    if (!path.starts_with('/'))
        return refused(reason("Chemin invalide."));
    const std::optional<std::string> relative = relativeInTree(path, rootPath);
    const std::string scannedPath = scanned ? scanned->path : resolvedOrSame(rootPath);
    // Without a ScannedFolder there is nothing to reach the item from, so even a path of the tree
    // is refused.
    if (!relative || !scanned)
        return refused(refusalOutside(path, scannedPath, places));
    if (relative->empty()) // the scanned folder itself, which the rules always refuse
        return refused(judge(scannedPath, scannedPath, places).value_or(reason(notInScanText)));
    // Without what the scan recorded, nothing can show that this is still the item it measured.
    if (!recorded)
        return refused(reason(changedSinceScanText, path));

    // From here on the rules judge the location of the item actually reached, not the text of
    // `path`.
    ScannedItem::Reached reached = ScannedItem::reach(*scanned, *relative, *recorded);
    if (reached.failure != ScannedItem::Failure::none)
        return refused(unreached(reached, path));
    if (reached.locked)
        return refused(reason("Cet élément est verrouillé. Déverrouillez-le depuis le Finder si vous y tenez."));
    const std::string location = reached.item.location();
    // A link is judged by what it points to, then by where it lies: the move takes the link.
    if (S_ISLNK(reached.item.identity.type)) {
        // A dangling link is refused as missing. A link whose target lies outside the scanned
        // folder is refused too, although only the link would move.
        const std::optional<std::string> target = realPath(location);
        if (!target)
            return refused(reason(missingText));
        if (std::optional<QString> refusedTarget = judge(*target, scannedPath, places))
            return refused(std::move(*refusedTarget));
    }
    if (std::optional<QString> refusedHere = judge(location, scannedPath, places))
        return refused(std::move(*refusedHere));
    return {std::move(reached.item), std::nullopt};
}

QString changedSinceScan(const std::string& path) { return reason(changedSinceScanText, path); }

std::optional<QString> refusal(const std::string& location, const std::string& scannedPath)
{
    return refusal(location, scannedPath, Places::current());
}

std::optional<QString> refusal(const std::string& location, const std::string& scannedPath, const Places& places)
{
    // Runs the location rules alone and reaches no item, so both paths must come already resolved.
    return judge(location, scannedPath, places);
}

} // namespace TrashGuard
