#include "Support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString g_root;

QString prepare(const char* variable, const QString& name)
{
    const QString path = g_root + "/" + name;
    QDir().mkpath(path);
    qputenv(variable, path.toLocal8Bit());
    return path;
}

} // namespace

namespace TestEnvironment {
QString home() { return g_root + "/home"; }
QString configFolder() { return g_root + "/config"; }
QString dataFolder() { return g_root + "/data"; }
} // namespace TestEnvironment

int main(int argc, char** argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    g_root = root.path();
    prepare("HOME", "home");
    prepare("XDG_CONFIG_HOME", "config");
    prepare("XDG_DATA_HOME", "data");
    prepare("XDG_CACHE_HOME", "cache");
    prepare("XDG_RUNTIME_DIR", "runtime");
    QFile::setPermissions(g_root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Models hop back to the main thread through the event loop.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
