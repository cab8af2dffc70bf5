#pragma once

#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// The user's preferences: ~/.config/Korvex/Korvex.conf (under $XDG_CONFIG_HOME when set),
// keys named "korvex.<name>". Created on first use and kept for the whole process.
namespace Defaults {

QSettings& store();

// The preferences kept in the file at `path`. When something else than a regular file
// stands there (see StateFile), that file is never opened: a file of this process alone
// stands in, so the defaults are used and nothing is kept, and one line on standard error
// says why.
class SettingsFile {
public:
    explicit SettingsFile(const QString& path);
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    QSettings& settings() { return *settings_; }
    bool isStandIn() const { return standIn_.has_value(); }

private:
    std::optional<QTemporaryDir> standIn_;
    std::unique_ptr<QSettings> settings_;
};

} // namespace Defaults
