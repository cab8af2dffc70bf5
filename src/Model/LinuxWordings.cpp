/*
 * Replaces French source texts with Linux wordings in either language, and gives the folder of
 * trashed items a readable name. The wordings sit in one table that is built on first use and only
 * read afterwards. A text the table lacks yields no value, which sends Localizer::translate on to
 * its ordinary path: the French text itself, or the English table. The folder name is decided from
 * the path alone and depends on neither the table nor the language.
 */
#include "Model/LinuxWordings.h"

#include "Model/Utf8.h"
#include "Platform/Paths.h"
#include "Platform/TrashFolder.h"

#include <QHash>

#include <utility>

namespace LinuxWordings {

namespace {

// Both wordings have to be filled in for each entry, because a hit ends the search:
// Localizer::translate returns it without looking at the English table, and an empty wording would
// be shown as an empty text.
struct Wording {
    // Repeats the key where the French already suits Linux and the entry is there for its English,
    // as with "Quitter".
    QString french;
    // Takes precedence over whatever the English table holds for the same key.
    QString english;
};

// Keys are compared character by character with the text passed to translate, so a source text
// changed where it is used must be changed here too, or its Linux wording silently stops applying.
// The single character "…" does not match three dots, for instance. Keys hold "%@" unfilled, so a
// text has to be looked up before its values go in. Both wordings should keep the key's
// placeholders in number and order, since fillPlaceholders fills them by position: with "12", the
// entry for folders reserved to the system reads "12 unreadable folders" in English.
const QHash<QString, Wording>& table()
{
    // Built by the first caller while other threads wait, then never modified, so background
    // threads can read it without a lock. A long text is split into adjacent literals that join
    // with nothing in between, so each piece must carry its own space at the cut. If a key is
    // entered twice, the later entry replaces the earlier one without notice.
    static const QHash<QString, Wording> wordings = {
        {QStringLiteral("Afficher dans le Finder"),
         {QStringLiteral("Afficher dans le gestionnaire de fichiers"), QStringLiteral("Show in File Manager")}},
        {QStringLiteral("%@ libérés. L'élément restera récupérable depuis la corbeille du Finder."),
         {QStringLiteral("%@ libérés. L'élément restera récupérable depuis la corbeille."),
          QStringLiteral("%@ reclaimed. The item stays recoverable from the Trash.")}},
        {QStringLiteral("%@. L'élément restera récupérable depuis la corbeille du Finder."),
         {QStringLiteral("%@. L'élément restera récupérable depuis la corbeille."),
          QStringLiteral("%@. The item stays recoverable from the Trash.")}},
        {QStringLiteral("Cet élément est verrouillé. Déverrouillez-le depuis le Finder si vous y tenez."),
         {QStringLiteral("Cet élément est verrouillé. Retirez son attribut immuable (chattr -i) si vous y tenez."),
          QStringLiteral("This item is locked. Remove its immutable attribute (chattr -i) if you really mean to.")}},
        {QStringLiteral("C'est le dossier analysé lui-même. Remontez d'un niveau pour le supprimer depuis le Finder."),
         {QStringLiteral("C'est le dossier analysé lui-même. Remontez d'un niveau pour le supprimer depuis le "
                         "gestionnaire de fichiers."),
          QStringLiteral("This is the scanned folder itself. Go up one level to delete it from the file manager.")}},
        {QStringLiteral("Chercher un fichier ou un dossier (⌘F)"),
         {QStringLiteral("Chercher un fichier ou un dossier (Ctrl+F)"),
          QStringLiteral("Search for a file or folder (Ctrl+F)")}},
        // Linux has no folders that only the system may read: what stays unread is a matter
        // of the user's permissions.
        {QStringLiteral("%@ dossiers réservés au système"),
         {QStringLiteral("%@ dossiers illisibles"), QStringLiteral("%@ unreadable folders")}},
        {QStringLiteral("Ces dossiers appartiennent au système et ne sont lisibles par aucune application. Leur "
                        "contenu n'est pas compté."),
         {QStringLiteral("Vos droits ne permettent pas de lire ces dossiers : leur contenu n'est pas compté."),
          QStringLiteral("Your permissions do not allow reading these folders: their content is not counted.")}},
        // Linux keeps no protected Applications folder in the guard's territory.
        {QStringLiteral("« %@ » appartient au système. Korvex ne met à la corbeille que le contenu de votre dossier "
                        "personnel, des Applications et des volumes externes."),
         {QStringLiteral("« %@ » appartient au système. Korvex ne met à la corbeille que le contenu de votre "
                         "dossier personnel et des volumes externes."),
          QStringLiteral("“%@” belongs to the system. Korvex only trashes contents of your home folder and "
                         "external volumes.")}},
        // The root volume's name when its file system has no label or its figures cannot be read.
        {QStringLiteral("Macintosh HD"), {QStringLiteral("Disque"), QStringLiteral("Disk")}},
        {QStringLiteral("La fenêtre de Korvex a besoin d'une session graphique (X11 ou Wayland) ; --bench et "
                        "--export fonctionnent sans."),
         {QStringLiteral("La fenêtre de Korvex a besoin d'une session graphique (X11 ou Wayland) ; --bench et "
                         "--export fonctionnent sans."),
          QStringLiteral("Korvex's window needs a graphical session (X11 or Wayland); --bench and --export work "
                         "without one.")}},
        // What the used space the walk does not reach holds on a Linux volume: no hidden
        // volumes or snapshots, but the blocks kept for root and what the user cannot read.
        {QStringLiteral("Écart entre ce que le système compte comme occupé et ce que le parcours des fichiers sait "
                        "attribuer. On y trouve les volumes non montés (Recovery), les instantanés APFS du système, "
                        "les dossiers réservés au système, les métadonnées du système de fichiers, et les écarts dus "
                        "aux fichiers clonés dont les blocs sont partagés. Ce n'est pas une mesure mais une "
                        "soustraction : Korvex préfère la nommer plutôt que de la répartir au hasard dans vos "
                        "dossiers."),
         {QStringLiteral("Écart entre ce que le système compte comme occupé et ce que le parcours des fichiers sait "
                         "attribuer. On y trouve l'espace que le système de fichiers réserve à l'administrateur, ses "
                         "métadonnées, le contenu des dossiers que vos droits ne permettent pas de lire, et les écarts "
                         "dus aux fichiers dont les blocs sont partagés. Ce n'est pas une mesure mais une "
                         "soustraction : Korvex préfère la nommer plutôt que de la répartir au hasard dans vos "
                         "dossiers."),
          QStringLiteral("The gap between what the system counts as occupied and what walking the files can account "
                         "for. It holds the space the file system reserves for the administrator, its metadata, the "
                         "contents of folders your permissions do not allow reading, and the discrepancies caused by "
                         "files sharing blocks. It is not a measurement but a subtraction: Korvex would rather name "
                         "it than scatter it at random across your folders.")}},
        // The volume's figures send the reader to the band of used space the walk did not
        // reach: named as the chart draws and lists it, "Non détaillé", "Not itemised".
        {QStringLiteral("Chiffres du système. Korvex, lui, additionne la place occupée par les fichiers qu'il peut "
                        "lire : la différence apparaît dans le camembert sous « Espace non mesuré »."),
         {QStringLiteral("Chiffres du système. Korvex, lui, additionne la place occupée par les fichiers qu'il peut "
                         "lire : la différence apparaît dans le camembert sous « Non détaillé »."),
          QStringLiteral("The system's own figures. Korvex adds up the space taken by the files it can read: the "
                         "difference shows on the chart as “Not itemised”.")}},
        // The desktop's standard window menu.
        {QStringLiteral("Fichier"), {QStringLiteral("Fichier"), QStringLiteral("File")}},
        {QStringLiteral("Choisir un dossier…"), {QStringLiteral("Choisir un dossier…"), QStringLiteral("Choose a Folder…")}},
        {QStringLiteral("Fermer la fenêtre"), {QStringLiteral("Fermer la fenêtre"), QStringLiteral("Close Window")}},
        {QStringLiteral("Quitter"), {QStringLiteral("Quitter"), QStringLiteral("Quit")}},
        // Assistive technology on the desktop names every list the keyboard reaches; the
        // search's hits have no title on screen.
        {QStringLiteral("Résultats de la recherche"),
         {QStringLiteral("Résultats de la recherche"), QStringLiteral("Search results")}},
    };
    return wordings;
}

} // namespace

std::optional<QString> lookup(const QString& french, Language language)
{
    // An iterator tells a missing key from a present one with a single search; asking for the
    // value directly would give an empty Wording for a missing key.
    const auto found = table().constFind(french);
    // No value is returned rather than the French text, because the caller could not tell that
    // text from a real wording and would never reach the English table.
    if (found == table().cend())
        return std::nullopt;
    // Everything but French reads as English, so a language added to the enum would need its own
    // field in Wording and its own case here.
    return language == Language::french ? found->french : found->english;
}

// With a Trash at "/home/user/.local/share/Trash", the path ending in "Trash/files" gives "Trash".
// The Trash folder itself and the folders inside "files" give none, as the whole path must match
// and not just its beginning or its last component.
std::optional<QString> folderName(std::string_view path)
{
    const std::string trash = Paths::standardize(TrashFolder::homePath());
    // Both paths go through the same standardization, so the comparison does not hang on how the
    // caller spelled the path.
    if (Paths::standardize(path) != Paths::child(trash, "files"))
        return std::nullopt;
    // Taken from the Trash's own path, since the last component of the given path would be "files"
    // again. The name is not translated; it is only converted from the path's bytes to displayable
    // text.
    return Utf8::readable(Paths::lastComponent(trash));
}

} // namespace LinuxWordings
