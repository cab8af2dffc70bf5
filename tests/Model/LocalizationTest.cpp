/*
 * Checks the French-to-English table, the choice of a language, the Localizer that stores this
 * choice and translates by it, and the filling of placeholders. French texts are themselves the
 * keys, so a missing entry shows as untranslated French. The Localizer tests share a fixture that
 * writes a preference into a temporary settings file, opens a localizer on it and reads the file
 * afresh to see what was stored. Many of them guard one rule: a temporary language changes what
 * the program shows, but leaves the stored preference as it was.
 */
#include "Model/Localization.h"
#include "Model/LinuxWordings.h"
#include "Model/Translations.h"

#include "Support/FixtureTree.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

// GoogleTest finds PrintTo through the namespace of its argument, so the overload for QString
// stands in the global namespace and not in the anonymous one below.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Prints through QDebug, which names the type beside the value: a stored string "fr" and a byte
// array "fr" look different in a failure message.
static void PrintTo(const QVariant& value, std::ostream* out)
{
    QString text;
    // The unnamed QDebug ends with this statement, so its output is complete before `text` is
    // read.
    QDebug(&text) << value;
    *out << text.toStdString();
}

// Shows the stored id, such as "fr", in place of a bare enumerator value.
static void PrintTo(Language language, std::ostream* out)
{
    *out << Languages::id(language).toStdString();
}

namespace {

// Gives a language that differs from the current one, so that a switch to it is a real change
// whatever the system's language is.
Language other(Language language)
{
    return language == Language::french ? Language::english : Language::french;
}

// ---- The English table ----

TEST(Translations, HoldsEveryPairOnceInListOrder)
{
    // The 195 listed pairs, then the 10 of the cleanup places that Linux adds, then the 20
    // of the Linux Trash.
    const auto& pairs = Translations::englishPairs();
    // Stops the test on a wrong count, because the fixed indexes below would otherwise read the
    // wrong pairs or run past the end.
    ASSERT_EQ(pairs.size(), 195u + 10u + 20u);
    // The map holds one entry per key while the list keeps repeats, so a repeated key would leave
    // fewer than 225 entries here.
    EXPECT_EQ(Translations::english().size(), 225) << "a French key occurs twice";
    // The checks sit on both sides of each seam between the groups: 0 and 194 for the first 195
    // pairs, 195 and 204 for the next ten, and the back for the last twenty.
    EXPECT_EQ(pairs.front().first, QStringLiteral("Où passe votre espace disque ?"));
    EXPECT_EQ(pairs[194].first, QStringLiteral("%@ fichiers/s"));
    EXPECT_EQ(pairs[195].first, QStringLiteral("Registre Cargo"));
    EXPECT_EQ(pairs[204].first,
              QStringLiteral("Images d'émulateur pour chaque version d'Android installée. Retéléchargées au besoin."));
    EXPECT_EQ(pairs.back().first, QStringLiteral("le dossier « %@ » de la corbeille est le point de montage d'un "
                                                  "autre dossier ou d'un autre disque, que Korvex ne videra pas"));
}

TEST(Translations, KeysMatchExactly)
{
    // Lookup neither trims nor folds case. The key with a trailing space and the one without are
    // two entries, each with its own English text, while a lower-case first letter or three full
    // stops find nothing.
    const auto& english = Translations::english();
    EXPECT_EQ(english.value(QStringLiteral("Analyser %@")), QStringLiteral("Scan %@"));
    EXPECT_EQ(english.value(QStringLiteral("%@ éléments plus petits ")), QStringLiteral("%@ smaller items "));
    EXPECT_EQ(english.value(QStringLiteral("%@ éléments plus petits")), QStringLiteral("%@ smaller items"));
    EXPECT_EQ(english.value(QStringLiteral("Entrer dans « %@ »")), QStringLiteral("Open “%@”"));
    EXPECT_FALSE(english.contains(QStringLiteral("analyser %@")));
    EXPECT_FALSE(english.contains(QStringLiteral("Choisir un autre dossier...")));
}

TEST(Translations, EveryEnglishTextKeepsItsPlaceholders)
{
    // Values are filled in by position. A translation with one placeholder too few would lose a
    // value, and one too many would show a bare "%@". Only the number is compared, so a
    // translation that needs its values in another order passes here and still reads wrongly.
    const QString placeholder = QStringLiteral("%@");
    for (const auto& [french, english] : Translations::englishPairs()) {
        EXPECT_FALSE(english.isEmpty()) << french.toStdString();
        EXPECT_EQ(english.count(placeholder), french.count(placeholder)) << french.toStdString();
    }
}

TEST(Translations, OnlyEnglishHasAMap)
{
    // French needs no map because its keys are already the texts to show. For English the table
    // points at the very map that english() returns, so the addresses are compared.
    EXPECT_FALSE(Translations::table().contains(Language::french));
    EXPECT_EQ(Translations::table().value(Language::english), &Translations::english());
}

// ---- Languages ----

TEST(Languages, IdsRoundTripAndNothingElseIsALanguage)
{
    // Ids are what the preference file holds, so each must lead back to its own language.
    for (Language language : Languages::allCases)
        EXPECT_EQ(Languages::fromId(Languages::id(language)), language);
    // Ids match exactly: another case, a region suffix or a leading space gives no language.
    for (const char* id : {"", "FR", "fr-FR", "de", " en"})
        EXPECT_EQ(Languages::fromId(QString::fromUtf8(id)), std::nullopt) << id;
}

TEST(Languages, SystemDefaultReadsOnlyTheFirstPreferredLanguage)
{
    // Unlike stored ids, system names may carry a region after "-" or "_" and be in any case. A
    // French entry in second place does not count: {"de-DE", "fr-FR"} gives English, as does an
    // empty list.
    const struct {
        QStringList preferred;
        Language expected;
    } cases[] = {
        {{"fr-CA"}, Language::french},
        {{"FR"}, Language::french},
        {{"fr_FR", "en-US"}, Language::french},
        {{"en-GB"}, Language::english},
        {{"de-DE"}, Language::english},
        {{"de-DE", "fr-FR"}, Language::english},
        {{"f"}, Language::english},
        {{}, Language::english},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Languages::systemDefault(c.preferred), c.expected) << c.preferred.join(',').toStdString();
}

// ---- Localizer ----

class LocalizerTest : public ::testing::Test {
protected:
    // A localizer that reads `stored` from the preference file, as at a new start.
    Localizer make(const std::optional<QVariant>& stored)
    {
        // Closes the settings of an earlier call first, so that nothing it still holds is written
        // over the new content.
        store.reset();
        {
            // The inner scope ends the writer, and with it the writing, before `store` opens the
            // same path.
            SettingsFile writer(path);
            writer.clear();
            // With no value the key is absent from the file, which is a different case from a
            // stored empty string.
            if (stored)
                writer.setValue(Localizer::key, *stored);
        }
        store.emplace(path);
        // Built directly in the caller's variable: a QObject can be neither copied nor moved, so
        // this must stay a plain return of a temporary.
        return Localizer(*store);
    }

    // Writes the bytes without going through the settings class, so a test controls spacing and
    // comments in the file. False means that the file did not open or took fewer bytes than given.
    bool writeFile(const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    // The preference as it stands in the file, read afresh.
    QVariant storedOnDisk()
    {
        // Pushes pending changes to the file before a second object reads it. The result is an
        // invalid QVariant when the key is absent. `store` must be open, so make() comes first.
        store->sync();
        return SettingsFile(path).value(Localizer::key);
    }

    // The order of these members matters: `path` is built from `dir`, and on the way out `store`
    // closes first, while the directory it writes to still exists.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Korvex.conf"));
    std::optional<SettingsFile> store;
};

TEST_F(LocalizerTest, StartsFromAValidPreference)
{
    for (Language language : Languages::allCases) {
        Localizer localizer = make(Languages::id(language));
        EXPECT_EQ(localizer.language(), language);
    }
}

TEST_F(LocalizerTest, AnyOtherPreferenceFallsBackToTheSystemAndStaysStored)
{
    // Near misses of a valid id: wrong case, a region suffix, an empty string, and values of
    // another type, such as a byte array or a list that contains "fr". None of them may be taken
    // for a choice of language.
    const std::vector<QVariant> values = {
        QStringLiteral("de"),
        QString(),
        QStringLiteral("FR"),
        QStringLiteral("EN"),
        QStringLiteral("fr-FR"),
        QStringLiteral("en-US"),
        QByteArray("fr"),
        QByteArray("en"),
        QStringList{QStringLiteral("fr"), QStringLiteral("en")},
    };
    for (const QVariant& value : values) {
        SCOPED_TRACE(value.toString().toStdString());
        Localizer localizer = make(value);
        EXPECT_EQ(localizer.language(), Languages::systemDefault());
        // Falling back must not overwrite what was found, so starting the program costs the user
        // no stored value.
        EXPECT_EQ(storedOnDisk(), value);
    }
}

TEST_F(LocalizerTest, NoPreferenceFollowsTheSystemAndWritesNothing)
{
    Localizer localizer = make(std::nullopt);
    EXPECT_EQ(localizer.language(), Languages::systemDefault());
    // Writing the system's language here would freeze it: the next start would find a preference
    // and stop following the system.
    EXPECT_FALSE(storedOnDisk().isValid());
}

TEST_F(LocalizerTest, SetLanguageNotifiesBeforeItStores)
{
    Localizer localizer = make(QStringLiteral("fr"));
    std::vector<std::pair<Language, QVariant>> seen;
    // Reads the store at the moment of the signal, which shows whether the notice comes before or
    // after the write.
    QObject::connect(&localizer, &Localizer::languageChanged, [&](Language language) {
        seen.emplace_back(language, store->value(Localizer::key));
    });

    localizer.setLanguage(Language::english);
    EXPECT_EQ(localizer.language(), Language::english);
    EXPECT_EQ(storedOnDisk(), QStringLiteral("en"));

    localizer.setLanguage(Language::french);
    EXPECT_EQ(storedOnDisk(), QStringLiteral("fr"));

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, Language::english);
    // Each notice carries the new language while the store still holds the previous one: English
    // arrives with "fr" stored, then French with "en". A listener must therefore use the signal's
    // argument, not the preference.
    EXPECT_EQ(seen[0].second, QStringLiteral("fr"));
    EXPECT_EQ(seen[1].first, Language::french);
    EXPECT_EQ(seen[1].second, QStringLiteral("en"));
}

TEST_F(LocalizerTest, SettingTheSameLanguageStillStoresIt)
{
    Localizer localizer = make(std::nullopt);
    // The language does not change, yet choosing it turns a system default into a stored
    // preference, so setLanguage may not return early when the two are equal.
    localizer.setLanguage(localizer.language());
    EXPECT_EQ(storedOnDisk(), Languages::id(localizer.language()));
}

TEST_F(LocalizerTest, EnglishTranslatesKeysAndLeavesOtherTextsAlone)
{
    Localizer localizer = make(QStringLiteral("en"));
    EXPECT_EQ(localizer.translate(QStringLiteral("Analyser %@")), QStringLiteral("Scan %@"));
    EXPECT_EQ(localizer.translate(QStringLiteral("Autres")), QStringLiteral("Other"));
    EXPECT_EQ(localizer.translate(QStringLiteral("%@ éléments plus petits ")), QStringLiteral("%@ smaller items "));
    // Texts that are not keys come back as they are. "Analyser Documents" is a key already filled
    // in and no longer matches "Analyser %@", so callers must translate first and fill
    // placeholders afterwards.
    for (const char* text : {"Bonjour", "", "Analyser Documents", "autres"})
        EXPECT_EQ(localizer.translate(QString::fromUtf8(text)), QString::fromUtf8(text));
}

TEST_F(LocalizerTest, FrenchReturnsEveryKeyUnchanged)
{
    Localizer localizer = make(QStringLiteral("fr"));
    for (const auto& pair : Translations::englishPairs()) {
        // A Linux wording replaces the key even in French, so a key that has one would fail the
        // comparison below.
        if (!LinuxWordings::lookup(pair.first, Language::french)) { // those have their own tests
            EXPECT_EQ(localizer.translate(pair.first), pair.first);
        }
    }
}

// ---- Linux wordings ----

TEST_F(LocalizerTest, TextsNamingAnotherSystemShowTheirLinuxWordingInBothLanguages)
{
    struct Case {
        const char* french;
        const char* inFrench;
        const char* inEnglish;
    };
    // Each row gives the key, then what is shown in French and in English. The last three rows
    // read in French exactly as their key, which shows that ordinary texts pass through untouched.
    const Case cases[] = {
        {"Afficher dans le Finder", "Afficher dans le gestionnaire de fichiers", "Show in File Manager"},
        {"Écart entre ce que le système compte comme occupé et ce que le parcours des fichiers sait attribuer. On y "
         "trouve les volumes non montés (Recovery), les instantanés APFS du système, les dossiers réservés au "
         "système, les métadonnées du système de fichiers, et les écarts dus aux fichiers clonés dont les blocs "
         "sont partagés. Ce n'est pas une mesure mais une soustraction : Korvex préfère la nommer plutôt que de la "
         "répartir au hasard dans vos dossiers.",
         "Écart entre ce que le système compte comme occupé et ce que le parcours des fichiers sait attribuer. On y "
         "trouve l'espace que le système de fichiers réserve à l'administrateur, ses métadonnées, le contenu des "
         "dossiers que vos droits ne permettent pas de lire, et les écarts dus aux fichiers dont les blocs sont "
         "partagés. Ce n'est pas une mesure mais une soustraction : Korvex préfère la nommer plutôt que de la "
         "répartir au hasard dans vos dossiers.",
         "The gap between what the system counts as occupied and what walking the files can account for. It holds "
         "the space the file system reserves for the administrator, its metadata, the contents of folders your "
         "permissions do not allow reading, and the discrepancies caused by files sharing blocks. It is not a "
         "measurement but a subtraction: Korvex would rather name it than scatter it at random across your "
         "folders."},
        {"%@ libérés. L'élément restera récupérable depuis la corbeille du Finder.",
         "%@ libérés. L'élément restera récupérable depuis la corbeille.",
         "%@ reclaimed. The item stays recoverable from the Trash."},
        {"%@. L'élément restera récupérable depuis la corbeille du Finder.",
         "%@. L'élément restera récupérable depuis la corbeille.", "%@. The item stays recoverable from the Trash."},
        {"Cet élément est verrouillé. Déverrouillez-le depuis le Finder si vous y tenez.",
         "Cet élément est verrouillé. Retirez son attribut immuable (chattr -i) si vous y tenez.",
         "This item is locked. Remove its immutable attribute (chattr -i) if you really mean to."},
        {"C'est le dossier analysé lui-même. Remontez d'un niveau pour le supprimer depuis le Finder.",
         "C'est le dossier analysé lui-même. Remontez d'un niveau pour le supprimer depuis le gestionnaire de fichiers.",
         "This is the scanned folder itself. Go up one level to delete it from the file manager."},
        {"Chercher un fichier ou un dossier (⌘F)", "Chercher un fichier ou un dossier (Ctrl+F)",
         "Search for a file or folder (Ctrl+F)"},
        {"%@ dossiers réservés au système", "%@ dossiers illisibles", "%@ unreadable folders"},
        {"Ces dossiers appartiennent au système et ne sont lisibles par aucune application. Leur contenu n'est pas "
         "compté.",
         "Vos droits ne permettent pas de lire ces dossiers : leur contenu n'est pas compté.",
         "Your permissions do not allow reading these folders: their content is not counted."},
        {"Fichier", "Fichier", "File"},
        {"Fermer la fenêtre", "Fermer la fenêtre", "Close Window"},
        {"Quitter", "Quitter", "Quit"},
    };
    Localizer french = make(QStringLiteral("fr"));
    Localizer english = make(QStringLiteral("en"));
    for (const Case& c : cases) {
        // The French key is looked up in both languages; the wording shown for Linux is not itself
        // a key.
        const QString key = QString::fromUtf8(c.french);
        EXPECT_EQ(french.translate(key), QString::fromUtf8(c.inFrench)) << c.french;
        EXPECT_EQ(english.translate(key), QString::fromUtf8(c.inEnglish)) << c.french;
    }
}

TEST_F(LocalizerTest, NoTranslatedTextNamesTheFinderOrTheCommandKey)
{
    for (Language language : Languages::allCases) {
        Localizer localizer = make(Languages::id(language));
        for (const auto& pair : Translations::englishPairs()) {
            // Goes through translate() rather than the table, since the table's own keys do name
            // the Finder and what counts is the text finally shown. U+2318 is the sign of the
            // Command key.
            const QString shown = localizer.translate(pair.first);
            EXPECT_FALSE(shown.contains(QStringLiteral("Finder")) || shown.contains(QChar(0x2318)))
                << shown.toStdString();
        }
    }
}

TEST_F(LocalizerTest, AnEditedWordingKeepsThePlaceholdersOfItsKey)
{
    for (Language language : Languages::allCases) {
        for (const auto& pair : Translations::englishPairs()) {
            // Keys without a Linux wording in this language give nothing and are skipped. For the
            // others the key sets the count, because callers supply their values according to the
            // key.
            if (auto wording = LinuxWordings::lookup(pair.first, language)) {
                EXPECT_EQ(wording->count(QStringLiteral("%@")), pair.first.count(QStringLiteral("%@")))
                    << pair.first.toStdString();
            }
        }
    }
}

TEST_F(LocalizerTest, TemporaryLanguageRestoresLanguageAndPreferenceExactly)
{
    // "de" is the telling case: it is no language, so the localizer runs in the system's language,
    // and the restore must leave "de" in place rather than the id of the language in use.
    const std::vector<std::optional<QVariant>> preferences = {
        std::nullopt,
        QStringLiteral("fr"),
        QStringLiteral("en"),
        QStringLiteral("de"),
    };
    for (const auto& preference : preferences) {
        SCOPED_TRACE(preference ? preference->toString().toStdString() : "(none)");
        Localizer localizer = make(preference);
        const Language before = localizer.language();
        const Language temporary = other(before);
        std::vector<Language> notified;
        QObject::connect(&localizer, &Localizer::languageChanged,
                         [&](Language language) { notified.push_back(language); });

        // The work returns what the store holds while the temporary language is in force, so it
        // can be compared once the call is over.
        const QVariant storedDuringWork = localizer.withTemporaryLanguage(temporary, [&] {
            EXPECT_EQ(localizer.language(), temporary);
            return store->value(Localizer::key);
        });

        EXPECT_EQ(storedDuringWork, preference.value_or(QVariant())); // held in memory only
        EXPECT_EQ(localizer.language(), before);
        // Listeners hear both switches, so that windows redraw on the way in and again on the way
        // out. From French the list is English, then French.
        EXPECT_EQ(notified, (std::vector<Language>{temporary, before}));
        // An absent key must still be absent afterwards, not present with an empty value.
        if (preference)
            EXPECT_EQ(storedOnDisk(), *preference);
        else
            EXPECT_FALSE(storedOnDisk().isValid());
    }
}

TEST_F(LocalizerTest, ALanguageStoredByTheWorkIsPutBackAsItWas)
{
    for (const auto& preference : {std::optional<QVariant>(), std::optional<QVariant>(QStringLiteral("fr"))}) {
        SCOPED_TRACE(preference ? "fr" : "(none)");
        Localizer localizer = make(preference);
        const Language before = localizer.language();
        // Here the work itself calls setLanguage, which does store "en". Restoring the language
        // alone would not be enough: the stored value has to go back to "fr", or the key has to be
        // removed if there was none.
        localizer.withTemporaryLanguage(other(before), [&] { localizer.setLanguage(Language::english); });
        EXPECT_EQ(localizer.language(), before);
        EXPECT_EQ(storedOnDisk(), preference.value_or(QVariant()));
    }
}

TEST_F(LocalizerTest, TemporaryLanguageGivesBackTheWorksResult)
{
    Localizer localizer = make(QStringLiteral("fr"));
    // The label is made in English and outlives the switch, while the same key translated
    // afterwards is French again.
    const QString label = localizer.withTemporaryLanguage(
        Language::english, [&] { return localizer.translate(QStringLiteral("Analyser %@")); });
    EXPECT_EQ(label, QStringLiteral("Scan %@"));
    EXPECT_EQ(localizer.translate(QStringLiteral("Analyser %@")), QStringLiteral("Analyser %@"));
}

TEST_F(LocalizerTest, TemporaryLanguageRestoresWhenTheWorkThrows)
{
    for (const auto& preference : {std::optional<QVariant>(), std::optional<QVariant>(QStringLiteral("fr"))}) {
        Localizer localizer = make(preference);
        const Language before = localizer.language();
        // The exception must still reach the caller, but only once the language and the preference
        // are back, so the restore cannot depend on the work returning normally.
        EXPECT_THROW(localizer.withTemporaryLanguage(other(before), [] { throw std::runtime_error("failed"); }),
                     std::runtime_error);
        EXPECT_EQ(localizer.language(), before);
        EXPECT_EQ(storedOnDisk(), preference.value_or(QVariant()));
    }
}

// Written by hand, as QSettings never writes a file: any rewrite of it shows.
const QByteArray handWritten = "; kept as written\n[General]\nkorvex.language = fr\nkorvex.colorMode = type\n";

TEST_F(LocalizerTest, TemporaryLanguageLeavesTheSettingsFileByteForByte)
{
    // The comment line and the spaces around "=" would not survive a rewrite by QSettings, so even
    // storing the same value again would show in the final comparison.
    ASSERT_TRUE(writeFile(handWritten));
    store.emplace(path);
    {
        // The scope ends the localizer before the settings it works on are closed below.
        Localizer localizer(*store);
        localizer.withTemporaryLanguage(Language::english, [&] {
            // A window running beside it still reads the stored language.
            EXPECT_EQ(SettingsFile(path).value(Localizer::key), QStringLiteral("fr"));
            // The program's own settings object agrees with the file, so no changed value is
            // waiting there to be written later.
            EXPECT_EQ(store->value(Localizer::key), QStringLiteral("fr"));
        });
        EXPECT_EQ(localizer.language(), Language::french);
    }
    store.reset(); // writes whatever is pending
    EXPECT_EQ(fileContents(path.toStdString()), handWritten.toStdString());
}

TEST_F(LocalizerTest, AKilledTemporaryLanguageCannotLeaveItStored)
{
    ASSERT_TRUE(writeFile(handWritten));
    // SIGKILL cannot be caught, so no destructor or restore code runs in the child once it has
    // reported ready. The file must therefore be right at every moment of the work, not just after
    // it.
    const int status = killWhenReady(
        [&] {
            SettingsFile settings(path);
            Localizer localizer(settings);
            localizer.withTemporaryLanguage(Language::english, [&] {
                // Had the temporary language been placed in these settings, this would carry it to
                // disk just before the kill.
                settings.sync(); // as anything else the program saves meanwhile would
                childReady();
            });
        },
        SIGKILL);
    // Confirms that the child died from the signal: one that ended normally would have restored
    // the language, and the file check would prove nothing.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(fileContents(path.toStdString()), handWritten.toStdString());
}

// ---- Placeholders ----

TEST(FillPlaceholders, EachPlaceholderTakesTheNextValueAndValuesAreNotSearchedAgain)
{
    struct Case {
        QString format;
        std::initializer_list<QString> values;
        QString expected;
    };
    // Counts need not agree: a placeholder without a value stays as "%@", and a value without a
    // placeholder is dropped, so "%@%@" with "1", "2" and "3" gives "12".
    const Case cases[] = {
        {QStringLiteral("%@ au total, %@ secteurs"), {QStringLiteral("3 Go"), QStringLiteral("12")},
         QStringLiteral("3 Go au total, 12 secteurs")},
        // A value that itself holds "%@" is inserted as it is.
        {QStringLiteral("« %@ » et %@"), {QStringLiteral("a%@b"), QStringLiteral("c")}, QStringLiteral("« a%@b » et c")},
        {QStringLiteral("%@ et %@"), {QStringLiteral("seul")}, QStringLiteral("seul et %@")},
        {QStringLiteral("sans valeur"), {QStringLiteral("x")}, QStringLiteral("sans valeur")},
        {QStringLiteral("%@%@"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, QStringLiteral("12")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillPlaceholders(c.format, c.values), c.expected) << c.format.toStdString();
}

} // namespace
