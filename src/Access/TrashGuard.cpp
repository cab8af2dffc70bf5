#include "Access/TrashGuard.h"

#include "Access/UserTrash.h"
#include "Model/Localization.h"
#include "Platform/Mounts.h"
#include "Platform/Paths.h"

#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace {

QString reason(const char* french, const std::string& path = {})
{
    return fillPlaceholders(translated(QString::fromUtf8(french)), {QFile::decodeName(path.c_str())});
}

std::optional<std::string> realPath(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string out = resolved;
    std::free(resolved);
    return out;
}

std::string resolvedOrSame(const std::string& path) { return realPath(path).value_or(path); }

std::string encoded(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The part of `path` below `folder`: empty for the folder itself, nothing outside it.
std::optional<std::string_view> below(std::string_view path, std::string_view folder)
{
    if (!Paths::isSameOrBelow(path, folder))
        return std::nullopt;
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
    return (places.home != "/" && strictlyBelow(path, places.home))
        || std::ranges::any_of(places.volumeRoots, [&](const std::string& v) { return strictlyBelow(path, v); });
}

// The home Trash, or a volume's Trash: ".Trash" or ".Trash-$uid" right below a mount point.
bool insideATrash(const std::string& path, const TrashGuard::Places& places)
{
    return Paths::isSameOrBelow(path, places.trash)
        || std::ranges::any_of(places.topFolders, [&](const std::string& top) {
               const std::optional<std::string_view> rest = below(path, top);
               const std::string_view first = rest ? rest->substr(0, rest->find('/')) : std::string_view();
               return first == ".Trash" || first.starts_with(".Trash-");
           });
}

enum class Presence { missing, present, locked };

// The item itself, a final symbolic link not followed. Immutable and append-only items
// cannot be renamed, so they count as locked.
Presence presence(const std::string& path)
{
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, STATX_TYPE, &sx) == 0)
        return sx.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND) ? Presence::locked
                                                                              : Presence::present;
    // Kernels or sandboxes without statx: existence alone.
    struct stat st;
    return (errno == ENOSYS || errno == EPERM) && ::lstat(path.c_str(), &st) == 0 ? Presence::present
                                                                                   : Presence::missing;
}

// Where the item itself lies: its parent folder resolved plus its own name. For a symbolic
// link this differs from the resolved path, and it is the link that the move acts on.
// None when the last component is "." or ".." (the path then names its resolved folder).
std::optional<std::string> ownLocation(const std::string& path)
{
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/')
        p.remove_suffix(1);
    const size_t slash = p.rfind('/');
    const std::string_view name = p.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    const std::optional<std::string> parent = realPath(slash == 0 ? "/" : std::string(p.substr(0, slash)));
    if (!parent)
        return std::nullopt;
    return Paths::child(*parent, name);
}

// The rules that judge a resolved location, in their order.
std::optional<QString> judge(const std::string& r, const std::string& scanRoot, const TrashGuard::Places& places)
{
    if (r == places.home)
        return reason("Votre dossier de départ ne peut pas être mis à la corbeille.");
    if (insideATrash(r, places))
        return reason("« %@ » fait partie de la corbeille. Videz la corbeille pour libérer cette place.", r);
    if (!insideTerritory(r, places))
        return reason("« %@ » appartient au système. Korvex ne met à la corbeille que le contenu de votre dossier "
                      "personnel, des Applications et des volumes externes.",
                      r);
    if (std::ranges::find(places.coreFolders, r) != places.coreFolders.end())
        return reason("« %@ » est un dossier de base de votre compte. Entrez dedans pour supprimer ce qu'il contient.",
                      r);
    for (const std::string& folder : places.sensitiveFolders)
        if (Paths::isSameOrBelow(r, folder))
            return reason("« %@ » fait partie des données sensibles de votre compte (trousseau, clés, autorisations).",
                          r);
    if (r == scanRoot)
        return reason("C'est le dossier analysé lui-même. Remontez d'un niveau pour le supprimer depuis le Finder.");
    if (Paths::isSameOrBelow(r, scanRoot))
        return std::nullopt;
    return reason("Cet élément n'appartient plus à l'analyse en cours. Relancez l'analyse.");
}

} // namespace

namespace TrashGuard {

Places Places::current() { return current(Mounts::current(), Mounts::stats); }

Places Places::current(std::span<const MountEntry> mounts, const VolumeInfo::StatsOf& statsOf)
{
    Places places;
    places.home = resolvedOrSame(Paths::home());
    places.trash = resolvedOrSame(UserTrash::folder());
    const std::string data = encoded(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const auto add = [](std::vector<std::string>& list, const std::string& path) {
        if (!path.empty())
            list.push_back(resolvedOrSame(path));
    };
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
    if (!data.empty())
        add(places.sensitiveFolders, Paths::child(data, "keyrings"));
    for (const MountedVolume& volume : VolumeInfo::mountedVolumes(mounts, statsOf))
        places.volumeRoots.push_back(volume.path);
    for (const MountEntry& mount : mounts)
        places.topFolders.push_back(mount.mountPoint);
    return places;
}

std::optional<QString> refusal(const std::string& path, const std::string& scanRoot)
{
    return refusal(path, scanRoot, Places::current());
}

std::optional<QString> refusal(const std::string& path, const std::string& scanRoot, const Places& places)
{
    if (!path.starts_with('/'))
        return reason("Chemin invalide.");
    switch (presence(path)) {
    case Presence::missing:
        return reason("Cet élément n'existe plus sur le disque.");
    case Presence::locked:
        return reason("Cet élément est verrouillé. Déverrouillez-le depuis le Finder si vous y tenez.");
    case Presence::present:
        break;
    }
    const std::optional<std::string> resolved = realPath(path);
    if (!resolved)
        return reason("Cet élément n'existe plus sur le disque.");
    const std::string root = resolvedOrSame(scanRoot);
    if (std::optional<QString> refused = judge(*resolved, root, places))
        return refused;
    const std::optional<std::string> own = ownLocation(path);
    if (own && *own != *resolved)
        return judge(*own, root, places);
    return std::nullopt;
}

} // namespace TrashGuard
