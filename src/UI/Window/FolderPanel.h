#pragma once

#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

// The folder open panel: folders only, one at a time, starting in the home folder, with the
// confirming button "Analyser" and the message "Choisissez le dossier ou le volume à
// analyser.".
namespace FolderPanel {

// The panel, set up but not shown; the caller owns it.
QFileDialog* make(QWidget* parent);
// Runs the panel modally; the chosen folder, or none when it was cancelled.
std::optional<QString> pick(QWidget* parent);

} // namespace FolderPanel
