/*
 * Tests the portal client against a fake portal on a private message bus, so the desktop's own
 * settings have no say in the result. The PortalBus fixture starts the bus and uses two named
 * connections: serve() exports the fake on one, client() hands the other to the code under test. A
 * test that needs a portal calls serve() first, then changes the scheme with announce(), which
 * updates the fake's answer and sends the signal. DesktopAppearanceTest builds on this to follow a
 * change through to the display settings and the application's palette.
 */
#include "Desktop/AppearancePortal.h"
#include "Desktop/DesktopAppearance.h"
#include "Desktop/WindowPalette.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "Platform/Appearance.h"
#include "Support/PreservedSettings.h"

#include <QApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QStyle>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using Preference = AppearancePortal::Preference;

namespace {

// With `times` at 0 the value comes back bare; wrapped(2u, 2) is a variant in a variant around 2,
// the shape in which the fake's Read replies.
QVariant wrapped(const QVariant& value, int times)
{
    QVariant out = value;
    for (int i = 0; i < times; ++i)
        out = QVariant::fromValue(QDBusVariant(out));
    return out;
}

TEST(AppearancePortal, DecodesThePreferenceHoweverDeeplyItIsWrapped)
{
    // 0, 1 and 2 are the known preferences, and a signed 1 counts like an unsigned one. A number
    // out of range, a text that merely looks like a number and an empty variant all decode to
    // nothing, which is not the same as Preference::none.
    const struct {
        QVariant value;
        std::optional<Preference> preference;
    } cases[] = {
        {wrapped(1u, 1), Preference::dark},   // ReadOne
        {wrapped(2u, 2), Preference::light},  // Read
        {wrapped(0u, 0), Preference::none},
        {wrapped(1, 1), Preference::dark},
        {wrapped(3u, 1), std::nullopt},
        {wrapped(-1, 1), std::nullopt},
        {wrapped(QStringLiteral("1"), 1), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppearancePortal::decode(c.value), c.preference) << c.value.typeName();
}

// A desktop portal's Settings interface, answering from a thread of its own as a separate
// process would. `withReadOne` false plays a portal older than version 2.
class FakeSettings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Atomic because the test's thread sets and reads them while the slots run in the portal's
    // thread. The fake starts out at 1, dark.
    std::atomic<uint> scheme{1};
    std::atomic<int> calls{0};

public slots:
    // The declared return type is one variant already and the value is put in a second one, so a
    // client has to unwrap twice.
    QDBusVariant Read(const QString& group, const QString& key)
    {
        ++calls;
        return QDBusVariant(QVariant::fromValue(QDBusVariant(answer(group, key))));
    }

protected:
    // Not a slot, so ExportAllSlots keeps it off the bus. A wrong namespace or key gets a text,
    // which decode() turns into nothing: a client asking for the wrong setting cannot pass by
    // luck.
    QVariant answer(const QString& group, const QString& key)
    {
        if (group == AppearancePortal::appearanceNamespace && key == AppearancePortal::colorSchemeKey)
            return uint(scheme);
        return QStringLiteral("?");
    }
};

// Still offers Read by inheritance, and both slots add to `calls`: a client that asked ReadOne and
// then Read as well would leave 2 there.
class FakeSettingsWithReadOne : public FakeSettings {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public slots:
    QDBusVariant ReadOne(const QString& group, const QString& key)
    {
        ++calls;
        return QDBusVariant(answer(group, key));
    }
};

// A private message bus with a fake portal on it; skipped where dbus-daemon is missing.
class PortalBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here leaves out the test's body, but TearDown() still runs and has to cope with a
        // bus that was never started.
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        // Its socket in a folder of the test's, removed afterwards.
        bus_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                            QStringLiteral("--address=unix:dir=") + socketFolder_.path()});
        // The printed address doubles as the sign that the daemon is up, so nothing connects
        // before this line has been read.
        ASSERT_TRUE(bus_.waitForReadyRead(10000));
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        ASSERT_FALSE(address_.isEmpty());
    }

    void TearDown() override
    {
        // The service connection is dropped only if serve() got to its end, which is when the flag
        // is set.
        if (service_)
            QDBusConnection::disconnectFromBus(QStringLiteral("portal-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal-client"));
        // quit() ends the thread's event loop and wait() the thread itself. The fake is deleted
        // only after that, when none of its slots can still be running.
        thread_.quit();
        thread_.wait();
        settings_.reset();
        bus_.terminate();
        if (!bus_.waitForFinished(5000)) {
            bus_.kill();
            bus_.waitForFinished();
        }
    }

    // Puts `settings` on the bus as the portal.
    void serve(std::unique_ptr<FakeSettings> settings)
    {
        settings_ = std::move(settings);
        // Bus calls are handled in the thread the object lives in. Were that the test's own
        // thread, a read() waiting there for its reply would keep the fake from giving it.
        settings_->moveToThread(&thread_);
        thread_.start();
        QDBusConnection service = QDBusConnection::connectToBus(address_, QStringLiteral("portal-service"));
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerService(AppearancePortal::service));
        ASSERT_TRUE(service.registerObject(AppearancePortal::path, settings_.get(), QDBusConnection::ExportAllSlots));
        service_ = true;
    }

    // Needs serve() to have run: it uses both the fake and the service connection.
    void announce(uint scheme, const QString& key = AppearancePortal::colorSchemeKey)
    {
        // Set before the signal goes out, so a client that reads the setting on hearing it gets
        // the new value. It is set for other keys too.
        settings_->scheme = scheme;
        QDBusMessage signal = QDBusMessage::createSignal(AppearancePortal::path, AppearancePortal::interface,
                                                         QStringLiteral("SettingChanged"));
        signal << AppearancePortal::appearanceNamespace << key << QVariant::fromValue(QDBusVariant(scheme));
        QDBusConnection(QStringLiteral("portal-service")).send(signal);
    }

    // Connecting again under the same name returns the connection already open, so a test may call
    // this more than once.
    QDBusConnection client() { return QDBusConnection::connectToBus(address_, QStringLiteral("portal-client")); }

    // Announces `scheme` until `heard` sees it: the client's subscription reaches the bus a
    // moment after it is made.
    bool announceUntilHeard(QSignalSpy& heard, uint scheme)
    {
        // Entries already in the spy do not count as an answer. Fifty attempts of 100 ms give up
        // after about five seconds. More than one announcement may have gone out by then, so
        // callers look at the spy's last entry.
        const qsizetype before = heard.count();
        for (int attempt = 0; attempt < 50; ++attempt) {
            announce(scheme);
            if (heard.wait(100) || heard.count() > before)
                return true;
        }
        return false;
    }

    // Declared before the process, hence destroyed after it: the folder outlives the daemon whose
    // socket it holds.
    QTemporaryDir socketFolder_;
    QProcess bus_;
    QString address_;
    QThread thread_;
    std::unique_ptr<FakeSettings> settings_;
    bool service_ = false;
};

TEST_F(PortalBus, ReadsThePreferenceWithReadOneAndFollowsItsChanges)
{
    serve(std::make_unique<FakeSettingsWithReadOne>());
    AppearancePortal portal(client());
    EXPECT_EQ(portal.read(), Preference::dark);
    EXPECT_EQ(settings_->calls, 1) << "ReadOne answered: Read is not asked";

    QSignalSpy changes(&portal, &AppearancePortal::changed);
    ASSERT_TRUE(announceUntilHeard(changes, 2));
    EXPECT_EQ(changes.last()[0].value<Preference>(), Preference::light);
    // Another setting of the same namespace is no change of scheme. The bus keeps the order:
    // had the first been taken for the scheme, "light" would be heard before "dark".
    const qsizetype heard = changes.count();
    announce(2, QStringLiteral("accent-color"));
    announce(1);
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(changes.count(), heard + 1);
    EXPECT_EQ(changes.last()[0].value<Preference>(), Preference::dark);
}

TEST_F(PortalBus, AnOlderPortalIsReadWithRead)
{
    serve(std::make_unique<FakeSettings>());
    // This fake has no ReadOne, so the answer can only come from Read, wrapped twice.
    settings_->scheme = 2;
    EXPECT_EQ(AppearancePortal(client()).read(), Preference::light);
}

TEST_F(PortalBus, NoPortalOnTheBusAnswersNothingAtOnce)
{
    // Two ways of having no portal: a working bus on which nobody owns the service name, then a
    // connection that was never opened. Both give nothing instead of Preference::none.
    EXPECT_EQ(AppearancePortal(client()).read(), std::nullopt);
    EXPECT_EQ(AppearancePortal(QDBusConnection(QStringLiteral("not connected"))).read(), std::nullopt);
}

// The application's palette and style are put back after each test.
class DesktopAppearanceTest : public PortalBus {
protected:
    void TearDown() override
    {
        QApplication::setPalette(palette_);
        PortalBus::TearDown();
    }
    PreservedSettings preserved_;
    // Copied while the fixture is built, before a test's body can change the application's
    // palette.
    QPalette palette_ = QApplication::palette();
};

TEST_F(DesktopAppearanceTest, FollowsThePortalWhileTheThemeFollowsTheSystem)
{
    serve(std::make_unique<FakeSettingsWithReadOne>());
    DesktopAppearance appearance(client());
    DisplaySettings& display = DisplaySettings::shared();
    EXPECT_TRUE(appearance.systemIsDark());
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));

    // The settings follow the desktop only in this mode; the forced theme further down shows the
    // other case.
    display.setThemeMode(ThemeMode::system);
    display.observeSystemAppearance();
    EXPECT_TRUE(display.systemIsDark());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), toQColor(Theme::bg(), ColorScheme::dark));

    // Listens at the display settings and not at the portal, so a signal heard here has travelled
    // the whole way: bus, portal client, appearance, settings.
    QSignalSpy flips(&display, &DisplaySettings::systemIsDarkChanged);
    ASSERT_TRUE(announceUntilHeard(flips, 2));
    EXPECT_FALSE(display.systemIsDark());
    EXPECT_EQ(appearance.appliedScheme(), ColorScheme::light);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), toQColor(Theme::bg(), ColorScheme::light));

    // A forced theme stays, whatever the desktop says.
    display.setThemeMode(ThemeMode::dark);
    // Light is announced again and waited for, so the check below is made after the desktop's word
    // has arrived, not merely before it could have had an effect.
    ASSERT_TRUE(announceUntilHeard(flips, 2));
    EXPECT_EQ(appearance.appliedScheme(), ColorScheme::dark);
}

TEST_F(DesktopAppearanceTest, WithoutAPortalThePlatformPalettesLightnessDecides)
{
    for (ColorScheme platform : {ColorScheme::dark, ColorScheme::light}) {
        // The palette must be in place before the object is made: with no portal to ask, its
        // lightness is all there is to judge by.
        QApplication::setPalette(WindowPalette::make(platform));
        DesktopAppearance appearance(QDBusConnection(QStringLiteral("not connected")));
        EXPECT_EQ(appearance.systemIsDark(), platform == ColorScheme::dark);
        EXPECT_EQ(Appearance::systemIsDark(), platform == ColorScheme::dark) << "installed as the hooks";
    }
    EXPECT_FALSE(Appearance::systemIsDark()) << "uninstalled with the last one";
}

} // namespace

#include "AppearancePortalTest.moc"
