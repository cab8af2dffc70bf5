#include "Access/TrashGuard.h"

#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Support/CaseName.h"
#include "Support/FixtureTree.h"
#include "Support/PrivateMounts.h"
#include "Support/ScannedFolders.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

// One value per outcome. `allowed` is the only one without a sentence, and `text` gives an empty
// string for it.
enum class Rule { allowed, invalid, missing, locked, home, trash, system, core, sensitive, scanRoot, notInScan };

// Returns the French sentence as UTF-8, with "%@" where the item's path belongs. Sentences without
// that mark name no path, so a case using them can leave `shown` empty. The wording must match the
// guard's French text character for character.
const char* text(Rule rule)
{
    switch (rule) {
    case Rule::allowed:
        return "";
    case Rule::invalid:
        return "Chemin invalide.";
    case Rule::missing:
        return "Cet élément n'existe plus sur le disque.";
    case Rule::locked:
        return "Cet élément est verrouillé. Retirez son attribut immuable (chattr -i) si vous y tenez.";
    case Rule::home:
        return "Votre dossier de départ ne peut pas être mis à la corbeille.";
    case Rule::trash:
        return "« %@ » fait partie de la corbeille. Videz la corbeille pour libérer cette place.";
    case Rule::system:
        return "« %@ » appartient au système. Korvex ne met à la corbeille que le contenu de votre dossier "
               "personnel et des volumes externes.";
    case Rule::core:
        return "« %@ » est un dossier de base de votre compte. Entrez dedans pour supprimer ce qu'il contient.";
    case Rule::sensitive:
        return "« %@ » fait partie des données sensibles de votre compte (trousseau, clés, autorisations).";
    case Rule::scanRoot:
        return "C'est le dossier analysé lui-même. Remontez d'un niveau pour le supprimer depuis le "
               "gestionnaire de fichiers.";
    case Rule::notInScan:
        return "Cet élément n'appartient plus à l'analyse en cours. Relancez l'analyse.";
    }
    // Reached only by a value outside the enumerators, since the switch returns for every one of
    // them.
    return "";
}

// "$T" in a path stands for the fixture's folder, "$H" for the home folder inside it, "$D"
// for its data folder (~/.local/share).
struct GuardCase {
    const char* what;
    const char* path;
    const char* scanRoot;
    Rule rule;
    const char* shown = "";     // the path the sentence names
    const char* attribute = ""; // chattr flag the item carries during the case
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// parameter in its output, instead of dumping the bytes of the struct.
void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.what; }

// What a scan of `scanned` made now records of the item at `path`, when the path continues
// the scanned folder's.
std::optional<ScanRecord> recordedAt(std::optional<ScannedFolder>& scanned, const std::string& path,
                                     const std::string& scanRoot)
{
    // The root folder already ends in a slash: adding another would give "//", which "/etc/passwd"
    // does not start with. The slash on other roots keeps neighbours out, so "/h/scandd/f" does
    // not match the prefix "/h/scan/".
    const std::string prefix = scanRoot == "/" ? "/" : scanRoot + "/";
    // The comparison is purely textual, without resolving links or "..": "/h/scan/.." passes with
    // ".." as its remainder. The scanned folder itself yields no record, whether written "/h/scan"
    // (too short for the prefix) or "/h/scan/" (nothing left after it).
    if (!scanned || !path.starts_with(prefix) || path.size() == prefix.size())
        return std::nullopt;
    // What follows the prefix is the item's path relative to the scanned folder: "/h/scan/dir/f"
    // in "/h/scan" becomes "dir/f".
    return recordedNow(*scanned, std::string_view(path).substr(prefix.size()));
}

// The guard's answer to a request for `path` in a scan of `scanRoot` made now.
TrashGuard::Verdict checkScannedNow(const std::string& path, const std::string& scanRoot,
                                    const TrashGuard::Places& places)
{
    // Folder and item are recorded right before the check, so these cases test the rules on an
    // unchanged disk. A folder that could not be recorded leaves `scanned` empty, and the guard is
    // still asked.
    std::optional<ScannedFolder> scanned = scannedFolderAt(scanRoot);
    const std::optional<ScanRecord> recorded = recordedAt(scanned, path, scanRoot);
    return TrashGuard::check(path, scanRoot, scanned, recorded, places);
}

// The guard's answer in French to a request for `path` in a scan of `scanRoot`, recorded as
// the scanner records it, or "(allowed)".
std::string frenchRefusal(const std::string& path, const std::string& scanRoot, const TrashGuard::Places& places)
{
    // The whole check runs inside the language switch because the verdict holds finished text, not
    // a key that could be translated afterwards.
    const TrashGuard::Verdict verdict = Localizer::shared().withTemporaryLanguage(
        Language::french, [&] { return checkScannedNow(path, scanRoot, places); });
    // Exactly one of the two must be set: a verdict with both, or with neither, fails here. The
    // check is not a fatal one because GoogleTest's fatal assertions cannot be used in a function
    // that returns a value.
    EXPECT_NE(bool(verdict.item), bool(verdict.refusal)) << path;
    return verdict.refusal.value_or(QStringLiteral("(allowed)")).toStdString();
}

// Builds the counterpart of `frenchRefusal`: "(allowed)" for an allowed item, otherwise the rule's
// sentence with `shown` in place of "%@". `shown` must already be expanded, because no "$H" or
// "$T" is replaced here.
std::string expected(Rule rule, const std::string& shown)
{
    if (rule == Rule::allowed)
        return "(allowed)";
    return QString::fromUtf8(text(rule)).replace(QLatin1String("%@"), QString::fromStdString(shown)).toStdString();
}

const GuardCase cases[] = {
    {"relative path", "home/a/scan/file.txt", "$H/scan", Rule::invalid},
    {"empty path", "", "$H/scan", Rule::invalid},
    {"vanished item", "$H/scan/gone.txt", "$H/scan", Rule::missing},
    {"dangling link", "$H/scan/dangling", "$H/scan", Rule::missing},
    {"immutable file", "$H/scan/locked.txt", "$H/scan", Rule::locked, "", "i"},
    {"append-only file", "$H/scan/locked.txt", "$H/scan", Rule::locked, "", "a"},
    {"home scanned itself", "$H", "$H", Rule::home},
    {"home reached by ..", "$H/scan/..", "$H/scan", Rule::home},
    {"link to home", "$H/scan/toHome", "$H/scan", Rule::home},
    {"the Trash", "$D/Trash", "$H", Rule::trash, "$D/Trash"},
    {"the Trash's files", "$D/Trash/files", "$H", Rule::trash, "$D/Trash/files"},
    {"the Trash's records", "$D/Trash/info", "$H", Rule::trash, "$D/Trash/info"},
    {"one record", "$D/Trash/info/old.txt.trashinfo", "$H", Rule::trash, "$D/Trash/info/old.txt.trashinfo"},
    {"one trashed item", "$D/Trash/files/old.txt", "$D/Trash/files", Rule::trash, "$D/Trash/files/old.txt"},
    {"the Trash's size cache", "$D/Trash/directorysizes", "$H", Rule::trash, "$D/Trash/directorysizes"},
    {"link into the Trash", "$H/scan/toTrash", "$H/scan", Rule::trash, "$D/Trash/files/old.txt"},
    {"named like a volume's Trash below no mount point", "$H/scan/.Trash-0", "$H/scan", Rule::allowed},
    {"system file", "/etc/passwd", "/", Rule::system, "/etc/passwd"},
    {"link in home to /etc", "$H/scan/toEtc", "$H/scan", Rule::system, "/etc"},
    {"link outside home into home", "$T/outside/intoHome", "/", Rule::system, "$T/outside/intoHome"},
    {"link in home to outside", "$H/scan/toOutside", "$H/scan", Rule::system, "$T/outside/x"},
    {"neighbour of home sharing its prefix", "$T/home/ab/f", "/", Rule::system, "$T/home/ab/f"},
    {"core folder", "$H/Documents", "$H", Rule::core, "$H/Documents"},
    {"the data folder", "$D", "$H", Rule::core, "$D"},
    {"the config folder", "$H/.config", "$H", Rule::core, "$H/.config"},
    {"link to a core folder", "$H/scan/toDocs", "$H/scan", Rule::core, "$H/Documents"},
    {"XDG folder that is a link", "$H/Videos", "$H", Rule::core, "$H/media/videos"},
    {"where that link leads", "$H/media/videos", "$H", Rule::core, "$H/media/videos"},
    {"inside a core folder", "$H/Documents/report.txt", "$H", Rule::allowed},
    {"sensitive folder", "$H/.ssh", "$H", Rule::sensitive, "$H/.ssh"},
    {"below a sensitive folder", "$H/.ssh/id_ed25519", "$H", Rule::sensitive, "$H/.ssh/id_ed25519"},
    {"the keyrings", "$D/keyrings/login.keyring", "$H", Rule::sensitive, "$D/keyrings/login.keyring"},
    {"link to a sensitive file", "$H/scan/toSsh", "$H/scan", Rule::sensitive, "$H/.ssh/id_ed25519"},
    {"link inside a sensitive folder", "$H/.ssh/link", "$H", Rule::sensitive, "$H/.ssh/link"},
    {"named like a sensitive folder", "$H/.sshx/f", "$H", Rule::allowed},
    {"scan root itself", "$H/scan", "$H/scan", Rule::scanRoot},
    {"scan root given through a link", "$H/scan", "$H/scanlink", Rule::scanRoot},
    {"inside a scan root given through a link", "$H/scanlink/file.txt", "$H/scanlink", Rule::allowed},
    {"anything with / scanned", "$H/other.txt", "/", Rule::allowed},
    {"file in the scan", "$H/scan/file.txt", "$H/scan", Rule::allowed},
    {"folder in the scan", "$H/scan/dir/", "$H/scan", Rule::allowed},
    {"link in the scan to the scan", "$H/scan/inside", "$H/scan", Rule::allowed},
    {"not part of the scan", "$H/other.txt", "$H/scan", Rule::notInScan},
    {"neighbour of the scan sharing its prefix", "$H/scandd/f", "$H/scan", Rule::notInScan},
    {"link in the scan pointing out of it", "$H/scan/toOther", "$H/scan", Rule::notInScan},
    {"link out of the scan pointing into it", "$H/otherlink", "$H/scan", Rule::notInScan},
};

// A home folder with core and sensitive folders, a Trash, a scanned folder full of links,
// and places outside it; made once for every case, which only reads it. The home and its
// XDG folders are the account's as production finds them: HOME points at the fixture's
// home, the XDG variables are unset, and the places come from Places::current().
class TrashGuardTest : public testing::TestWithParam<GuardCase> {
protected:
    static void SetUpTestSuite()
    {
        tree = new FixtureTree;
        for (const char* f : {"home/a/Documents/report.txt", "home/a/.ssh/id_ed25519", "home/a/.sshx/f",
                              "home/a/other.txt", "home/a/scan/file.txt", "home/a/scan/locked.txt",
                              "home/a/scandd/f", "home/ab/f", "outside/x", "home/a/media/videos/clip",
                              "home/a/.config/app.conf", "home/a/.local/share/keyrings/login.keyring",
                              "home/a/.local/share/Trash/files/old.txt",
                              "home/a/.local/share/Trash/info/old.txt.trashinfo",
                              "home/a/.local/share/Trash/directorysizes", "home/a/scan/.Trash-0/f"})
            tree->file(f);
        // Needs its own call because no file is listed below it; the other folders come with their
        // files.
        tree->dir("home/a/scan/dir");
        const std::string home = tree->path("home/a");
        // A relative target is resolved from the folder that holds the link, not from the
        // fixture's root. This one therefore leads to "home/a/media/videos", while "..", stored in
        // "home/a/scan" further down, leads to "home/a".
        tree->symlink("media/videos", "home/a/Videos");
        tree->symlink("../scan/file.txt", "home/a/.ssh/link");
        tree->symlink("scan/file.txt", "home/a/otherlink");
        tree->symlink("scan", "home/a/scanlink");
        tree->symlink("file.txt", "home/a/scan/inside");
        tree->symlink("/etc", "home/a/scan/toEtc");
        tree->symlink("../Documents", "home/a/scan/toDocs");
        tree->symlink("..", "home/a/scan/toHome");
        tree->symlink("../.ssh/id_ed25519", "home/a/scan/toSsh");
        tree->symlink("../other.txt", "home/a/scan/toOther");
        tree->symlink("../.local/share/Trash/files/old.txt", "home/a/scan/toTrash");
        tree->symlink(tree->path("outside/x"), "home/a/scan/toOutside");
        // The link exists but its target does not, which is what the "dangling link" case expects
        // to be reported as missing.
        tree->symlink("nowhere", "home/a/scan/dangling");
        tree->symlink(home + "/scan/file.txt", "outside/intoHome");
    }

    static void TearDownTestSuite()
    {
        delete tree;
        tree = nullptr;
    }

    // Runs after each case, also when an expectation failed. An item left immutable or append-only
    // could not be deleted with the fixture, and "locked.txt" serves two cases, so the second
    // would start with the first one's flag.
    ~TrashGuardTest() override
    {
        if (!attribute.empty())
            chattr("-" + attribute, attributeOn);
    }

    // Resolved because the temporary folder may itself be reached through a link, while the
    // guard's sentences name resolved paths.
    static std::string root() { return std::filesystem::canonical(tree->root()).string(); }

    // Replaces the marks wherever they stand: "$D/Trash" becomes the root followed by
    // "/home/a/.local/share/Trash". The search restarts from the beginning after each replacement,
    // so a value containing its own mark would loop forever. Every mark must be two characters
    // long, the length that is cut out.
    static std::string expand(std::string_view text)
    {
        std::string out(text);
        for (const auto& [mark, value] : {std::pair{"$H", root() + "/home/a"}, std::pair{"$T", root()},
                                          std::pair{"$D", root() + "/home/a/.local/share"}})
            for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark))
                out.replace(at, 2, value);
        return out;
    }

    static inline FixtureTree* tree = nullptr;
    // Stays empty until chattr has succeeded; the destructor takes that as having nothing to undo.
    std::string attribute;
    std::string attributeOn;
};

TEST_P(TrashGuardTest, followsTheRulesInTheirOrder)
{
    const GuardCase& c = GetParam();
    const std::string path = expand(c.path);
    // Tests the first character, so the default "" means no flag. If the flag cannot be set, for
    // lack of rights or of file system support, the case is skipped, as the item would not be
    // locked.
    if (*c.attribute) {
        if (!chattr(std::string("+") + c.attribute, path))
            GTEST_SKIP() << "chattr +" << c.attribute << " is not available on this file system";
        // Noted only after the flag was set, and before anything that can fail, so that the
        // destructor removes exactly what was added.
        attribute = c.attribute;
        attributeOn = path;
    }
    // Must be in force when `Places::current()` is called below. With XDG_DATA_HOME still set to
    // another folder, the Trash and keyrings would be looked for there, not at the fixture's "$D".
    const ScopedEnvironment account{{"HOME", root() + "/home/a"},
                                    {"XDG_CONFIG_HOME", std::nullopt},
                                    {"XDG_DATA_HOME", std::nullopt},
                                    {"XDG_CACHE_HOME", std::nullopt}};
    EXPECT_EQ(frenchRefusal(path, expand(c.scanRoot), TrashGuard::Places::current()),
              expected(c.rule, expand(c.shown)));
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, and the names
// must be unique. Descriptions such as "home reached by .." therefore go through `caseName`, and
// two rows should not share a description.
INSTANTIATE_TEST_SUITE_P(Cases, TrashGuardTest, testing::ValuesIn(cases),
                         [](const auto& info) { return caseName(info.param.what); });

// What a request may act on is reached from the scanned folder as the scan recorded it: a
// folder on the way, or the scanned folder itself, swapped since then is refused, and never
// followed to what it leads to.
TEST(TrashGuardScan, AnItemIsReachedOnlyFromTheScannedFolderAsRecorded)
{
    // Names no path, unlike the next sentence, whose "$S" is filled in once the case's folder is
    // known.
    const std::string swappedScan =
        "Le dossier analysé n'est plus celui de l'analyse : il a été remplacé ou déplacé. Relancez l'analyse.";
    const std::string linkOnTheWay =
        "Le chemin de « $S/dir/f » passe désormais par un lien symbolique ou par un élément qui n'est plus un "
        "dossier. Korvex ne suit aucun lien pour mettre à la corbeille : relancez l'analyse.";
    // An empty `change` leaves the disk as recorded. The last row climbs with ".." and comes back
    // to the very file the first row allows, yet it must be refused: the path has to be one the
    // scan could have recorded.
    const struct {
        const char* what;
        std::function<void(const FixtureTree&)> change; // after the scan was recorded
        const char* path;
        std::string refusal; // "$S" stands for the scanned folder; empty: allowed
    } cases[] = {
        {"an item of the scan", {}, "$S/dir/f", ""},
        {"its folder swapped for a link",
         [](const FixtureTree& t) {
             // "home/Documents" has an "f" of its own, so following the link would find a real
             // file. The refusal must come from the link, not from a missing item.
             std::filesystem::rename(t.path("home/scan/dir"), t.path("home/scan/dir.away"));
             std::filesystem::create_directory_symlink(t.path("home/Documents"), t.path("home/scan/dir"));
         },
         "$S/dir/f", linkOnTheWay},
        {"the scanned folder swapped for a link to the home",
         [](const FixtureTree& t) {
             // After the swap, "scan/Documents/f" leads to the home's own "Documents/f", a
             // different file from the one recorded under the same path.
             std::filesystem::rename(t.path("home/scan"), t.path("home/scan.away"));
             std::filesystem::create_directory_symlink(t.path("home"), t.path("home/scan"));
         },
         "$S/Documents/f", swappedScan},
        {"the scanned folder swapped for another folder",
         [](const FixtureTree& t) {
             // No link is involved here: the replacement is a real folder that also contains
             // "dir/f". Only the folder's identity tells it from the scanned one.
             std::filesystem::rename(t.path("home/scan"), t.path("home/scan.away"));
             std::filesystem::rename(t.path("home/other"), t.path("home/scan"));
         },
         "$S/dir/f", swappedScan},
        {"a climb through the scan", {}, "$S/dir/../dir/f", text(Rule::notInScan)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each case, since the changes rename folders that later cases need in
        // place.
        FixtureTree tree;
        for (const char* f : {"home/scan/dir/f", "home/scan/Documents/f", "home/Documents/f", "home/other/dir/f"})
            tree.file(f);
        // Resolved so that the location expected of an allowed item can be compared as plain text.
        const std::string home = std::filesystem::canonical(tree.path("home")).string();
        const std::string scan = home + "/scan";
        std::optional<ScannedFolder> scanned = scannedFolderAt(scan);
        ASSERT_TRUE(scanned);
        const auto withScan = [&](std::string text) {
            for (size_t at = text.find("$S"); at != std::string::npos; at = text.find("$S"))
                text.replace(at, 2, scan);
            return text;
        };
        // Folder and item must both be recorded before the change below. Recorded after it, the
        // swapped folder would count as the scanned one and nothing would be left to refuse.
        const std::optional<ScanRecord> recorded = recordedAt(scanned, withScan(c.path), scan);
        if (c.change)
            c.change(tree);
        // Only the home and the Trash are filled in. With no core or sensitive folders listed,
        // "Documents" gets no refusal of its own that could hide the one under test.
        TrashGuard::Places places;
        places.home = home;
        places.trash = home + "/.local/share/Trash";
        const TrashGuard::Verdict verdict = Localizer::shared().withTemporaryLanguage(
            Language::french, [&] { return TrashGuard::check(withScan(c.path), scan, scanned, recorded, places); });
        // An allowed item compares as an empty string here, so the next check is needed to tell it
        // from a refusal without text.
        EXPECT_EQ(verdict.refusal.value_or(QString()).toStdString(), withScan(c.refusal));
        ASSERT_EQ(bool(verdict.item), c.refusal.empty());
        if (verdict.item) {
            EXPECT_EQ(verdict.item->location(), scan + "/dir/f");
            struct stat st;
            ASSERT_EQ(::lstat((scan + "/dir/f").c_str(), &st), 0);
            // The item must be the file on disk, not merely bear its name: device, inode and file
            // type are compared. `lstat` reads the entry itself, so a link in its place would show
            // another type.
            EXPECT_EQ(verdict.item->identity, (ItemIdentity{st.st_dev, st.st_ino, S_IFREG}));
        }
    }
}

// Volumes as the start screen lists them: disks mounted directly at /mnt and below /media.
// tmpfs folders mounted in a child's own mount namespace stand for them, shown to the
// volume list as mounted from devices.
TEST(TrashGuardVolumes, onlyWhatLiesInsideAVolumeMayGoAndNeverItsTrash)
{
    std::string why;
    if (!PrivateMounts::available(why))
        GTEST_SKIP() << why;
    // ".Trash" and ".Trash-1000" count as a Trash only directly at a volume's root; the same name
    // in "/mnt/sub" is ordinary content. The volume's root itself is refused as system, even when
    // it is what was scanned.
    const GuardCase volumeCases[] = {
        {"disk at /mnt: its root", "/mnt", "/mnt", Rule::system, "/mnt"},
        {"disk at /mnt: inside it", "/mnt/sub/f", "/mnt", Rule::allowed},
        {"disk at /mnt: its shared Trash", "/mnt/.Trash", "/mnt", Rule::trash, "/mnt/.Trash"},
        {"disk at /mnt: a user's part of it", "/mnt/.Trash/1000/files/x", "/mnt", Rule::trash,
         "/mnt/.Trash/1000/files/x"},
        {"disk at /mnt: a user's own Trash", "/mnt/.Trash-1000", "/mnt", Rule::trash, "/mnt/.Trash-1000"},
        {"disk at /mnt: a record there", "/mnt/.Trash-1000/info/x.trashinfo", "/mnt", Rule::trash,
         "/mnt/.Trash-1000/info/x.trashinfo"},
        {"disk at /mnt: named like a Trash deeper down", "/mnt/sub/.Trash-1000", "/mnt", Rule::allowed},
        {"disk below /media: its root", "/media/usb", "/media/usb", Rule::system, "/media/usb"},
        {"disk below /media: inside it", "/media/usb/f", "/", Rule::allowed},
        {"not a disk: /media itself", "/media/f", "/", Rule::system, "/media/f"},
    };
    const bool ok = runInChild([&] {
        // Entering the private namespace has to come first, or the mounts would land on the
        // machine's own /mnt and /media. The conditions stop at the first failure, which makes the
        // child return false and the test fail.
        if (!PrivateMounts::enter() || !PrivateMounts::tmpfs("/mnt") || !PrivateMounts::tmpfs("/media"))
            return false;
        // Created after /media is mounted, because a folder made earlier would be hidden beneath
        // that mount and leave no place for the next one.
        std::filesystem::create_directories("/media/usb");
        if (!PrivateMounts::tmpfs("/media/usb"))
            return false;
        // Written once all mounts are in place, so that each file lands on the file system it is
        // meant for; "/media/usb/f" written earlier would be covered by the later mount.
        for (const char* f : {"/mnt/sub/f", "/mnt/.Trash/1000/files/x", "/mnt/.Trash-1000/info/x.trashinfo",
                              "/mnt/sub/.Trash-1000/f", "/media/usb/f", "/media/f"}) {
            std::filesystem::create_directories(std::filesystem::path(f).parent_path());
            std::ofstream(f) << "x";
        }
        std::vector<MountEntry> mounts = Mounts::current();
        // Only this copy of the list is altered. /media keeps its tmpfs source, so it is not taken
        // for a volume and "/media/f" is refused as system.
        for (MountEntry& m : mounts) {
            if (m.mountPoint == "/mnt")
                m.source = "/dev/sdz1";
            if (m.mountPoint == "/media/usb")
                m.source = "/dev/sdy1";
        }
        const TrashGuard::Places places = TrashGuard::Places::current(mounts, Mounts::stats);
        // Compares the order as well as the content, and shows that the altered list was
        // understood before the rules are tried on it.
        EXPECT_EQ(places.volumeRoots, (std::vector<std::string>{"/mnt", "/media/usb"}));
        for (const GuardCase& c : volumeCases)
            EXPECT_EQ(frenchRefusal(c.path, c.scanRoot, places), expected(c.rule, c.shown)) << c.what;
        return true;
    });
    EXPECT_TRUE(ok);
}

// An account whose home is the root folder (a system account, or no HOME and no password
// entry): "below the home folder" would be the whole disk, and is nothing instead.
TEST(TrashGuardTerritory, aHomeAtTheRootFolderOpensNothing)
{
    FixtureTree tree;
    tree.file("scan/f");
    const std::string item = std::filesystem::canonical(tree.path("scan/f")).string();
    TrashGuard::Places places;
    places.home = "/";
    places.trash = "/.local/share/Trash";
    // Scanning the whole disk or just the item's own folder must make no difference: the item lies
    // in no volume and below no usable home, so it is refused as system both times.
    for (const std::string& scanRoot : {std::string("/"), std::filesystem::canonical(tree.path("scan")).string()})
        EXPECT_EQ(frenchRefusal(item, scanRoot, places), expected(Rule::system, item)) << scanRoot;
    // The root folder is at once the home and the scan root here, and the home's sentence wins. It
    // names no path, hence the empty string.
    EXPECT_EQ(frenchRefusal("/", "/", places), expected(Rule::home, ""));
}

TEST(TrashGuardTexts, translatedBeforeThePathIsFilledIn)
{
    // "/etc/passwd" exists and lies outside the home given here, which makes it a system item. The
    // sentence has to be translated while it still holds its placeholder: with the path already in
    // it, the text would differ for every item and match no translation.
    const std::optional<QString> refusal = Localizer::shared().withTemporaryLanguage(
        Language::english, [] {
            TrashGuard::Places places;
            places.home = "/nowhere/home";
            places.trash = "/nowhere/home/.local/share/Trash";
            return checkScannedNow("/etc/passwd", "/", places).refusal;
        });
    EXPECT_EQ(refusal, QStringLiteral("“/etc/passwd” belongs to the system. Korvex only trashes contents of your "
                                      "home folder and external volumes."));
}

// The account's own places come from HOME and the XDG folders of the environment, the
// volumes from the volume list.
TEST(TrashGuardPlaces, derivedFromTheEnvironment)
{
    // `canonicalPath` returns an empty string for a folder that does not exist, so the test
    // environment must have created these three beforehand.
    const std::string home = QDir(TestEnvironment::home()).canonicalPath().toStdString();
    const std::string data = QDir(TestEnvironment::dataFolder()).canonicalPath().toStdString();
    const std::string config = QDir(TestEnvironment::configFolder()).canonicalPath().toStdString();
    QDir().mkpath(TestEnvironment::dataFolder() + "/Trash");

    const TrashGuard::Places places = TrashGuard::Places::current();
    EXPECT_EQ(places.home, home);
    EXPECT_EQ(places.trash, data + "/Trash");
    // The usual locations below the home are expected as well as the folders the environment
    // names: `home + "/.config"` and `config` must both be listed, even where they differ. The
    // same holds for the two keyrings folders in the next loop.
    for (const std::string& core : {home + "/Documents", home + "/Desktop", home + "/Downloads",
                                    home + "/Pictures", home + "/Music", home + "/Videos", home + "/Public",
                                    home + "/Templates", home + "/.config", home + "/.local",
                                    home + "/.local/share", home + "/.cache", home + "/.local/share/Trash", config,
                                    data})
        EXPECT_NE(std::ranges::find(places.coreFolders, core), places.coreFolders.end()) << core;
    for (const std::string& sensitive :
         {home + "/.ssh", home + "/.gnupg", home + "/.local/share/keyrings", home + "/.pki", data + "/keyrings"})
        EXPECT_NE(std::ranges::find(places.sensitiveFolders, sensitive), places.sensitiveFolders.end())
            << sensitive;
    // The guard must list the same volumes in the same order as the volume list, whatever is
    // mounted on the machine running the test.
    std::vector<std::string> volumes;
    for (const MountedVolume& volume : VolumeInfo::mountedVolumes())
        volumes.push_back(volume.path);
    EXPECT_EQ(places.volumeRoots, volumes);
    EXPECT_NE(std::ranges::find(places.topFolders, "/"), places.topFolders.end());

    // The folder has to exist before it is checked, since an item that is not on the disk is
    // refused as missing, not as sensitive.
    QDir().mkpath(TestEnvironment::home() + "/.gnupg");
    const std::optional<QString> refusal = Localizer::shared().withTemporaryLanguage(Language::french, [&] {
        return checkScannedNow(home + "/.gnupg", home, TrashGuard::Places::current()).refusal;
    });
    EXPECT_EQ(refusal, QString::fromUtf8(text(Rule::sensitive)).replace(QLatin1String("%@"),
                                                                         QString::fromStdString(home + "/.gnupg")));
    // Both folders were made in the test environment's own home and data folders, which other
    // tests use too. The expectations above do not end the test when they fail, so this removal is
    // still reached.
    QDir(TestEnvironment::home() + "/.gnupg").removeRecursively();
    QDir(TestEnvironment::dataFolder() + "/Trash").removeRecursively();
}

} // namespace
