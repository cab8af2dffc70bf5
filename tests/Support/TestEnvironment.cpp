/*
 * Keeps one root folder and points HOME and the XDG variables at subfolders made inside it. The
 * getters build their paths from that root, so prepare() must run before them.
 */
#include "Support/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace {

QString g_root;

void prepare(const char* variable, const QString& name)
{
    const QString path = g_root + "/" + name;
    QDir().mkpath(path);
    qputenv(variable, path.toLocal8Bit());
}

} // namespace

namespace TestEnvironment {

void prepare(const QString& root)
{
    // Set first, as the helper builds each path from it.
    g_root = root;
    ::prepare("HOME", "home");
    ::prepare("XDG_CONFIG_HOME", "config");
    ::prepare("XDG_DATA_HOME", "data");
    ::prepare("XDG_CACHE_HOME", "cache");
    ::prepare("XDG_RUNTIME_DIR", "runtime");
    // The XDG base directory specification asks for mode 0700 on this folder.
    QFile::setPermissions(g_root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString root() { return g_root; }
QString home() { return g_root + "/home"; }
QString configFolder() { return g_root + "/config"; }
QString dataFolder() { return g_root + "/data"; }

} // namespace TestEnvironment
