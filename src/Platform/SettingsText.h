#pragma once

#include <QByteArray>
#include <QVariantMap>

#include <functional>
#include <optional>

// The preferences' text in QSettings' INI format, read and written by QSettings itself, so
// that files of earlier builds, and lines edited by hand, read as they always did. QSettings
// opens the paths it is given, and the preferences file's own path must only be opened in
// ways that cannot block: it works on a copy of the text, in a folder of this process alone
// made for the call and removed after it. Any thread may call these, at the same time.
namespace SettingsText {

using Values = QVariantMap;

// The keys and values of `text`; nothing when no private folder could be made.
std::optional<Values> read(const QByteArray& text);

// `text` with `change` applied to its keys, `text` itself when the change left every key as
// it was; what the change leaves alone stays as QSettings read it. Nothing when no private
// folder could be made or QSettings could not write there.
std::optional<QByteArray> merged(const QByteArray& text, const std::function<void(Values&)>& change);

} // namespace SettingsText
