/*
 * Checks how display choices are read from a settings file, announced, stored and turned into a
 * light or dark scheme. Each fixture test works on its own temporary file, which store() opens on
 * demand and reopen() lets go, so that the next access acts like a new run. FakeSystem plays the
 * desktop theme through the Appearance hooks; these are shared by the whole process and must be
 * cleared after each test. The tests also fix the order inside a setter: observers are told first,
 * then the value is stored, and for the theme the appearance is applied last.
 */
#include "Model/DisplaySettings.h"
#include "Platform/Appearance.h"
#include "Platform/Defaults.h"
#include "Support/PreservedSettings.h"
#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// A system whose theme the test decides, reached through the appearance hooks.
struct FakeSystem {
    // What the first hook reports as the system theme. Changing it alone tells nobody; a test
    // calls notify() to announce it.
    bool dark = false;
    // One entry for each appearance applied: true forces dark, false forces light, and nullopt
    // leaves the choice to the system.
    std::vector<std::optional<bool>> applied;
    // The callback handed over when the settings start observing the system; empty until then.
    std::function<void()> notify;

    // The hooks capture this object by address, so it must outlive each use of them. Tests declare
    // it before the DisplaySettings, which is therefore destroyed first.
    void install()
    {
        Appearance::install({
            [this] { return dark; },
            [this](std::optional<bool> forceDark) { applied.push_back(forceDark); },
            [this](std::function<void()> onChange) { notify = std::move(onChange); },
        });
    }
};

class DisplaySettingsTest : public ::testing::Test {
protected:
    // Without this, hooks that point at a finished test's local variables would still be installed
    // when the next test creates its settings.
    void TearDown() override { Appearance::install({}); }

    QString path() const { return dir_.filePath(QStringLiteral("Korvex.conf")); }

    // Opened on first use, so that writeFile() can put contents in place beforehand. The reference
    // ends with the next reopen() or writeFile(), and a DisplaySettings built on it must not be
    // used after that.
    SettingsFile& store()
    {
        if (!store_)
            store_ = std::make_unique<SettingsFile>(path());
        return *store_;
    }

    // The settings file as another run of the program would find it.
    void writeFile(const QByteArray& contents)
    {
        // Dropping the open store first makes the next store() load the new contents instead of
        // answering from what it read earlier.
        store_.reset();
        QFile file(path());
        // A failed ASSERT leaves only this function, not the test that called it. On success the
        // QFile closes on return, so the bytes are written out before store() opens the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    // Plays the part of a restart: the next store() builds a new object from the file on disk.
    void reopen() { store_.reset(); }

private:
    QTemporaryDir dir_;
    // Declared after dir_ and so destroyed before it, while the temporary folder still exists.
    std::unique_ptr<SettingsFile> store_;
};

} // namespace

TEST_F(DisplaySettingsTest, FirstLaunchDefaultsWriteNothing)
{
    DisplaySettings settings(store());
    EXPECT_EQ(settings.colorMode(), ColorMode::position);
    EXPECT_TRUE(settings.showFreeSpace());
    EXPECT_EQ(settings.highlighted(), std::nullopt);
    EXPECT_EQ(settings.themeMode(), ThemeMode::dark);
    // No hooks are installed, so the system theme reads as light.
    EXPECT_FALSE(settings.systemIsDark());
    // Creation only reads. Defaults reach the file once a setter is called, not before.
    EXPECT_TRUE(store().allKeys().isEmpty());
}

TEST_F(DisplaySettingsTest, StoredValuesAreReadExactly)
{
    // Texts must match an id exactly, so a capital letter or a trailing space gives the default.
    // An unquoted comma makes the value a list, which is refused too. For free space, false and 0
    // switch it off, while unknown texts such as maybe or 2 fall back to true. The last row is
    // malformed and must still yield all three defaults.
    const struct {
        const char* file;
        ColorMode colorMode;
        bool showFreeSpace;
        ThemeMode themeMode;
    } cases[] = {
        {"korvex.colorMode=type\n", ColorMode::type, true, ThemeMode::dark},
        {"korvex.colorMode=Type\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.colorMode=position\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.colorMode=1\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.themeMode=system\n", ColorMode::position, true, ThemeMode::system},
        {"korvex.themeMode=light\n", ColorMode::position, true, ThemeMode::light},
        {"korvex.themeMode=System\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.themeMode=\"light \"\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.themeMode=\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.themeMode=light, dark\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.showFreeSpace=false\n", ColorMode::position, false, ThemeMode::dark},
        {"korvex.showFreeSpace=0\n", ColorMode::position, false, ThemeMode::dark},
        {"korvex.showFreeSpace=true\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.showFreeSpace=1\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.showFreeSpace=maybe\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.showFreeSpace=2\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.showFreeSpace=\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.showFreeSpace=false, false\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.showFreeSpace=@Variant(\\0\\0\\0\\x7f)\n", ColorMode::position, true, ThemeMode::dark},
        {"korvex.showFreeSpace=@ByteArray(false)\n", ColorMode::position, false, ThemeMode::dark},
        {"[korvex\n\x01\xff=\n", ColorMode::position, true, ThemeMode::dark},
    };
    for (const auto& c : cases) {
        // Qt's INI format keeps keys that have no group under [General].
        writeFile(QByteArray("[General]\n") + c.file);
        DisplaySettings settings(store());
        EXPECT_EQ(settings.colorMode(), c.colorMode) << c.file;
        EXPECT_EQ(settings.showFreeSpace(), c.showFreeSpace) << c.file;
        EXPECT_EQ(settings.themeMode(), c.themeMode) << c.file;
    }
}

TEST_F(DisplaySettingsTest, ChoicesSurviveARestart)
{
    {
        // The inner scope destroys these settings before reopen() removes the store they write to.
        DisplaySettings settings(store());
        settings.setColorMode(ColorMode::type);
        settings.setShowFreeSpace(false);
        settings.setThemeMode(ThemeMode::light);
        settings.setHighlighted(FileCategory::video);
    }
    reopen();
    // The raw texts are checked as well as the values read back. If reading and writing changed
    // together, the second check alone would still pass while existing files became unreadable.
    EXPECT_EQ(store().value(DisplaySettings::colorModeKey), "type");
    EXPECT_EQ(store().value(DisplaySettings::themeModeKey), "light");
    DisplaySettings settings(store());
    EXPECT_EQ(settings.colorMode(), ColorMode::type);
    EXPECT_FALSE(settings.showFreeSpace());
    EXPECT_EQ(settings.themeMode(), ThemeMode::light);
    // The highlight set before the restart is gone, because it lives only in memory.
    EXPECT_EQ(settings.highlighted(), std::nullopt);
}

TEST_F(DisplaySettingsTest, ObserversHearOfAChangeBeforeItIsStored)
{
    DisplaySettings settings(store());
    QStringList seen;
    // Reads the file's value at the moment a signal arrives; "none" means the key has not been
    // written yet.
    auto stored = [&](const char* key) { seen << store().value(key, "none").toString(); };
    QObject::connect(&settings, &DisplaySettings::colorModeChanged, [&] { stored(DisplaySettings::colorModeKey); });
    QObject::connect(&settings, &DisplaySettings::showFreeSpaceChanged, [&] { stored(DisplaySettings::showFreeSpaceKey); });
    QObject::connect(&settings, &DisplaySettings::themeModeChanged, [&] { stored(DisplaySettings::themeModeKey); });

    settings.setColorMode(ColorMode::type);
    settings.setColorMode(ColorMode::position);
    settings.setShowFreeSpace(false);
    settings.setShowFreeSpace(true);
    settings.setThemeMode(ThemeMode::system);
    settings.setThemeMode(ThemeMode::light);
    // Each signal sees the previous value. The first colour change finds no key, the second finds
    // "type" left by the first, and the same holds for the other two settings. The last theme,
    // light, shows up only in the store afterwards.
    EXPECT_EQ(seen, QStringList({"none", "type", "none", "false", "none", "system"}));
    EXPECT_EQ(store().value(DisplaySettings::themeModeKey), "light");
}

TEST_F(DisplaySettingsTest, SettingTheSameValueStillNotifiesAndWrites)
{
    DisplaySettings settings(store());
    int colorChanges = 0, freeSpaceChanges = 0, themeChanges = 0, highlightChanges = 0, darkChanges = 0;
    QObject::connect(&settings, &DisplaySettings::colorModeChanged, [&] { ++colorChanges; });
    QObject::connect(&settings, &DisplaySettings::showFreeSpaceChanged, [&] { ++freeSpaceChanges; });
    QObject::connect(&settings, &DisplaySettings::themeModeChanged, [&] { ++themeChanges; });
    QObject::connect(&settings, &DisplaySettings::highlightedChanged, [&] { ++highlightChanges; });
    QObject::connect(&settings, &DisplaySettings::systemIsDarkChanged, [&] { ++darkChanges; });

    // Each setter gets the value it already holds. None of these keys is in the file yet, so
    // skipping equal values would leave the defaults unwritten and the checks after reopen() would
    // fail.
    settings.setColorMode(settings.colorMode());
    settings.setShowFreeSpace(settings.showFreeSpace());
    // Choosing a theme also reads the system theme again and reports it, which accounts for one of
    // the two dark-flag signals.
    settings.setThemeMode(settings.themeMode());
    settings.setHighlighted(settings.highlighted());
    settings.setSystemIsDark(settings.systemIsDark());

    EXPECT_EQ(colorChanges, 1);
    EXPECT_EQ(freeSpaceChanges, 1);
    EXPECT_EQ(themeChanges, 1);
    EXPECT_EQ(highlightChanges, 1);
    EXPECT_EQ(darkChanges, 2); // once directly, once by the theme's applyAppearance()
    reopen();
    EXPECT_EQ(store().value(DisplaySettings::colorModeKey), "position");
    EXPECT_EQ(store().value(DisplaySettings::showFreeSpaceKey), "true");
    EXPECT_EQ(store().value(DisplaySettings::themeModeKey), "dark");
}

TEST_F(DisplaySettingsTest, HighlightedFamilyIsNeverStored)
{
    DisplaySettings settings(store());
    std::vector<std::optional<FileCategory>> heard;
    QObject::connect(&settings, &DisplaySettings::highlightedChanged,
                     [&](std::optional<FileCategory> category) { heard.push_back(category); });
    settings.setHighlighted(FileCategory::image);
    settings.setHighlighted(std::nullopt);
    EXPECT_EQ(heard, (std::vector<std::optional<FileCategory>>{FileCategory::image, std::nullopt}));
    // Neither choosing a family nor clearing it may leave a key behind.
    EXPECT_TRUE(store().allKeys().isEmpty());
}

TEST_F(DisplaySettingsTest, WithoutAWindowNoAppearanceIsAppliedAndTheSystemReadsLight)
{
    DisplaySettings settings(store());
    // Set to true first, so that the false seen below can only come from applyAppearance() reading
    // the system again.
    settings.setSystemIsDark(true);
    settings.applyAppearance();
    EXPECT_FALSE(DisplaySettings::readSystemAppearance());
    EXPECT_FALSE(settings.systemIsDark());
    // Observing with no hooks installed must be harmless, and so must the theme change that
    // follows.
    settings.observeSystemAppearance();
    settings.setThemeMode(ThemeMode::system);
    EXPECT_EQ(settings.effectiveScheme(), ColorScheme::light);
}

TEST_F(DisplaySettingsTest, ThemeChoiceIsAppliedAfterItIsStored)
{
    FakeSystem system;
    system.install();
    DisplaySettings settings(store());
    QStringList storedWhenApplied;
    // Replaces the hooks of install() with ones that also note which theme the file holds at the
    // moment an appearance is applied. The observing hook stays empty, as this test needs no
    // notifications.
    Appearance::install({
        [&] { return system.dark; },
        [&](std::optional<bool> forceDark) {
            system.applied.push_back(forceDark);
            storedWhenApplied << store().value(DisplaySettings::themeModeKey).toString();
        },
        {},
    });

    system.dark = true;
    settings.setThemeMode(ThemeMode::system);
    // Nobody called notify(); the flag turned dark because applying the theme reads the system
    // again.
    EXPECT_TRUE(settings.systemIsDark());
    settings.setThemeMode(ThemeMode::light);
    settings.setThemeMode(ThemeMode::dark);
    EXPECT_EQ(system.applied, (std::vector<std::optional<bool>>{std::nullopt, false, true}));
    // Each entry is the new theme, not the previous one, so storing came before applying.
    EXPECT_EQ(storedWhenApplied, QStringList({"system", "light", "dark"}));
}

TEST_F(DisplaySettingsTest, SystemAppearanceIsReadAtCreation)
{
    FakeSystem system;
    // Must be set before the settings are created, since the constructor reads the theme once.
    system.dark = true;
    system.install();
    DisplaySettings settings(store());
    EXPECT_TRUE(settings.systemIsDark());
    // Creation reads the system theme but must not force an appearance on it.
    EXPECT_TRUE(system.applied.empty());
}

TEST_F(DisplaySettingsTest, SystemThemeChangesUpdateTheDarkFlag)
{
    FakeSystem system;
    system.install();
    // Held by pointer so that the object can be destroyed in the middle of the test.
    auto settings = std::make_unique<DisplaySettings>(store());
    settings->setThemeMode(ThemeMode::light);
    settings->observeSystemAppearance();
    // Calling an empty std::function throws, so the test stops here if nothing was registered.
    ASSERT_TRUE(system.notify);

    std::vector<bool> heard;
    // Connected after the first theme choice, whose own dark-flag signal would otherwise add an
    // entry to heard.
    QObject::connect(settings.get(), &DisplaySettings::systemIsDarkChanged, [&](bool dark) { heard.push_back(dark); });
    system.dark = true;
    system.notify();
    EXPECT_TRUE(settings->systemIsDark());
    // The flag follows the system, but a fixed light theme ignores it.
    EXPECT_EQ(settings->effectiveScheme(), ColorScheme::light);
    settings->setThemeMode(ThemeMode::system);
    EXPECT_EQ(settings->effectiveScheme(), ColorScheme::dark);
    system.dark = false;
    system.notify();
    EXPECT_EQ(settings->effectiveScheme(), ColorScheme::light);
    // The first true comes from notify(), the second from setThemeMode() reading the system again,
    // and the false from the last notify().
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));

    // The registration outlives the object; a later change must not reach it.
    settings.reset();
    system.notify();
}

TEST_F(DisplaySettingsTest, EffectiveScheme)
{
    // The system flag decides only in the two rows whose theme is system.
    const struct {
        ThemeMode theme;
        bool systemIsDark;
        ColorScheme scheme;
    } cases[] = {
        {ThemeMode::light, false, ColorScheme::light}, {ThemeMode::light, true, ColorScheme::light},
        {ThemeMode::dark, false, ColorScheme::dark},   {ThemeMode::dark, true, ColorScheme::dark},
        {ThemeMode::system, false, ColorScheme::light}, {ThemeMode::system, true, ColorScheme::dark},
    };
    DisplaySettings settings(store());
    for (const auto& c : cases) {
        // The theme must be set first: with no hooks installed it resets the flag to false, which
        // would undo an earlier setSystemIsDark(true).
        settings.setThemeMode(c.theme);
        settings.setSystemIsDark(c.systemIsDark);
        EXPECT_EQ(settings.effectiveScheme(), c.scheme) << ThemeModes::id(c.theme).toStdString() << c.systemIsDark;
    }
}

TEST(DisplaySettingsModes, IdsRoundTripAndOtherTextsGiveNothing)
{
    EXPECT_EQ(ColorModes::id(ColorMode::position), "position");
    EXPECT_EQ(ColorModes::id(ColorMode::type), "type");
    EXPECT_EQ(ThemeModes::id(ThemeMode::system), "system");
    EXPECT_EQ(ThemeModes::id(ThemeMode::light), "light");
    EXPECT_EQ(ThemeModes::id(ThemeMode::dark), "dark");
    // Looping over allCases brings a newly listed mode into the round trip without a change here.
    for (ColorMode mode : ColorModes::allCases)
        EXPECT_EQ(ColorModes::fromId(ColorModes::id(mode)), mode);
    for (ThemeMode mode : ThemeModes::allCases)
        EXPECT_EQ(ThemeModes::fromId(ThemeModes::id(mode)), mode);
    EXPECT_EQ(ColorModes::fromId("Position"), std::nullopt);
    EXPECT_EQ(ThemeModes::fromId("Dark"), std::nullopt);
    EXPECT_EQ(ThemeModes::fromId(""), std::nullopt);
}

TEST(DisplaySettingsShared, StoresInTheProgramsSettingsFile)
{
    // Checked first because the lines below write to this file. The added slash keeps a sibling
    // folder whose name merely begins the same way from matching.
    EXPECT_TRUE(Defaults::store().fileName().startsWith(TestEnvironment::configFolder() + "/")) << Defaults::store().fileName().toStdString();
    const PreservedSettings preserved;
    DisplaySettings::shared().setColorMode(ColorMode::type);
    // Read through Defaults::store(), which shows that the shared settings and the rest of the
    // program use the same store.
    EXPECT_EQ(Defaults::store().value(DisplaySettings::colorModeKey), "type");
}
