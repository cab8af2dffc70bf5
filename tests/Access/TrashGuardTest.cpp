#include "Access/TrashGuard.h"

#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Support/FixtureTree.h"
#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace {

enum class Rule { allowed, invalid, missing, locked, home, system, core, sensitive, scanRoot, notInScan };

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
    case Rule::system:
        return "« %@ » appartient au système. Korvex ne met à la corbeille que le contenu de votre dossier "
               "personnel, des Applications et des volumes externes.";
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
    return "";
}

// "$T" in a path stands for the fixture's folder, "$H" for the home folder inside it.
struct GuardCase {
    const char* what;
    const char* path;
    const char* scanRoot;
    Rule rule;
    const char* shown = "";     // the path the sentence names
    const char* attribute = ""; // chattr flag the item carries during the case
};

void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.what; }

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
    {"system file", "/etc/passwd", "/", Rule::system, "/etc/passwd"},
    {"link in home to /etc", "$H/scan/toEtc", "$H/scan", Rule::system, "/etc"},
    {"link outside home into home", "$T/outside/intoHome", "/", Rule::system, "$T/outside/intoHome"},
    {"link in home to outside", "$H/scan/toOutside", "$H/scan", Rule::system, "$T/outside/x"},
    {"neighbour of home sharing its prefix", "$T/home/ab/f", "/", Rule::system, "$T/home/ab/f"},
    {"volume root itself", "$T/vol", "$T/vol", Rule::system, "$T/vol"},
    {"inside a volume", "$T/vol/sub/f", "$T/vol", Rule::allowed},
    {"core folder", "$H/Documents", "$H", Rule::core, "$H/Documents"},
    {"link to a core folder", "$H/scan/toDocs", "$H/scan", Rule::core, "$H/Documents"},
    {"link standing as a core folder", "$H/Videos", "$H", Rule::core, "$H/Videos"},
    {"inside a core folder", "$H/Documents/report.txt", "$H", Rule::allowed},
    {"sensitive folder", "$H/.ssh", "$H", Rule::sensitive, "$H/.ssh"},
    {"below a sensitive folder", "$H/.ssh/id_ed25519", "$H", Rule::sensitive, "$H/.ssh/id_ed25519"},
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

bool chattr(const std::string& flag, const std::string& path)
{
    return QProcess::execute(QStringLiteral("chattr"), {QString::fromStdString(flag), QString::fromStdString(path)})
        == 0;
}

// A home folder with core and sensitive folders, a scanned folder full of links, and
// places outside it; made once for every case, which only reads it.
class TrashGuardTest : public testing::TestWithParam<GuardCase> {
protected:
    static void SetUpTestSuite()
    {
        tree = new FixtureTree;
        for (const char* f : {"home/a/Documents/report.txt", "home/a/.ssh/id_ed25519", "home/a/.sshx/f",
                              "home/a/other.txt", "home/a/scan/file.txt", "home/a/scan/locked.txt",
                              "home/a/scandd/f", "home/ab/f", "outside/x", "vol/sub/f"})
            tree->file(f);
        tree->dir("home/a/scan/dir");
        const std::string home = tree->path("home/a");
        tree->symlink(home + "/scan/dir", "home/a/Videos");
        tree->symlink("../scan/file.txt", "home/a/.ssh/link");
        tree->symlink("scan/file.txt", "home/a/otherlink");
        tree->symlink("scan", "home/a/scanlink");
        tree->symlink("file.txt", "home/a/scan/inside");
        tree->symlink("/etc", "home/a/scan/toEtc");
        tree->symlink("../Documents", "home/a/scan/toDocs");
        tree->symlink("..", "home/a/scan/toHome");
        tree->symlink("../.ssh/id_ed25519", "home/a/scan/toSsh");
        tree->symlink("../other.txt", "home/a/scan/toOther");
        tree->symlink(tree->path("outside/x"), "home/a/scan/toOutside");
        tree->symlink("nowhere", "home/a/scan/dangling");
        tree->symlink(home + "/scan/file.txt", "outside/intoHome");
    }

    static void TearDownTestSuite()
    {
        delete tree;
        tree = nullptr;
    }

    ~TrashGuardTest() override
    {
        if (!attribute.empty())
            chattr("-" + attribute, attributeOn);
    }

    static std::string root() { return std::filesystem::canonical(tree->root()).string(); }

    static std::string expand(std::string_view text)
    {
        std::string out(text);
        for (const auto& [mark, value] : {std::pair{"$H", root() + "/home/a"}, std::pair{"$T", root()}})
            for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark))
                out.replace(at, 2, value);
        return out;
    }

    static TrashGuard::Places places()
    {
        const std::string home = root() + "/home/a";
        return {home, {home + "/Documents", home + "/Videos"}, {home + "/.ssh"}, {root() + "/vol"}};
    }

    static inline FixtureTree* tree = nullptr;
    std::string attribute;
    std::string attributeOn;
};

TEST_P(TrashGuardTest, followsTheRulesInTheirOrder)
{
    const GuardCase& c = GetParam();
    const std::string path = expand(c.path);
    if (*c.attribute) {
        if (!chattr(std::string("+") + c.attribute, path))
            GTEST_SKIP() << "chattr +" << c.attribute << " is not available on this file system";
        attribute = c.attribute;
        attributeOn = path;
    }
    const std::optional<QString> refusal = Localizer::shared().withTemporaryLanguage(
        Language::french, [&] { return TrashGuard::refusal(path, expand(c.scanRoot), places()); });
    if (c.rule == Rule::allowed) {
        EXPECT_EQ(refusal, std::nullopt) << refusal.value_or(QString()).toStdString();
        return;
    }
    const QString expected = QString::fromUtf8(text(c.rule)).replace(QLatin1String("%@"),
                                                                     QString::fromStdString(expand(c.shown)));
    EXPECT_EQ(refusal.value_or(QStringLiteral("(allowed)")).toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, TrashGuardTest, testing::ValuesIn(cases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string_view(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST(TrashGuardTexts, translatedBeforeThePathIsFilledIn)
{
    const std::optional<QString> refusal = Localizer::shared().withTemporaryLanguage(
        Language::english, [] { return TrashGuard::refusal("/etc/passwd", "/", {"/nowhere/home", {}, {}, {}}); });
    EXPECT_EQ(refusal, QStringLiteral("“/etc/passwd” belongs to the system. Korvex only trashes contents of your "
                                      "home folder, Applications and external volumes."));
}

// The account's own places come from HOME and the XDG folders of the environment.
TEST(TrashGuardPlaces, derivedFromTheEnvironment)
{
    const std::string home = QDir(TestEnvironment::home()).canonicalPath().toStdString();
    const std::string data = QDir(TestEnvironment::dataFolder()).canonicalPath().toStdString();
    const std::string config = QDir(TestEnvironment::configFolder()).canonicalPath().toStdString();
    QDir().mkpath(TestEnvironment::dataFolder() + "/Trash");

    const TrashGuard::Places places = TrashGuard::Places::current();
    EXPECT_EQ(places.home, home);
    for (const std::string& core : {home + "/Documents", home + "/Desktop", home + "/Downloads",
                                    home + "/Pictures", home + "/Music", home + "/Videos", home + "/Public",
                                    home + "/Templates", home + "/.config", home + "/.local",
                                    home + "/.local/share", home + "/.cache", config, data, data + "/Trash"})
        EXPECT_NE(std::ranges::find(places.coreFolders, core), places.coreFolders.end()) << core;
    for (const std::string& sensitive :
         {home + "/.ssh", home + "/.gnupg", home + "/.local/share/keyrings", home + "/.pki", data + "/keyrings"})
        EXPECT_NE(std::ranges::find(places.sensitiveFolders, sensitive), places.sensitiveFolders.end())
            << sensitive;

    QDir().mkpath(TestEnvironment::home() + "/.gnupg");
    const std::optional<QString> refusal = Localizer::shared().withTemporaryLanguage(Language::french, [&] {
        return TrashGuard::refusal(home + "/.gnupg", home);
    });
    EXPECT_EQ(refusal, QString::fromUtf8(text(Rule::sensitive)).replace(QLatin1String("%@"),
                                                                         QString::fromStdString(home + "/.gnupg")));
    QDir(TestEnvironment::home() + "/.gnupg").removeRecursively();
}

} // namespace
