/*
 * Sets up the folder dialog in make() and runs it in pick(), which reduces cancelling, an empty
 * selection and a vanished dialog to the same empty result.
 */
#include "UI/Window/FolderPanel.h"

#include "Model/Localization.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace FolderPanel {

QFileDialog* make(QWidget* parent)
{
    auto* panel = new QFileDialog(parent, translated(QStringLiteral("Choisissez le dossier ou le volume à analyser.")),
                                  QDir::homePath());
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setLabelText(QFileDialog::Accept, translated(QStringLiteral("Analyser")));
    return panel;
}

std::optional<QString> pick(QWidget* parent)
{
    // exec() runs its own event loop, in which the parent may be destroyed and take the panel
    // along. The QPointer is therefore tested again before the selection is read, and deleting it
    // when null does nothing.
    QPointer<QFileDialog> panel = make(parent);
    const bool chosen = panel->exec() == QDialog::Accepted && panel && !panel->selectedFiles().isEmpty();
    const QString folder = chosen ? panel->selectedFiles().first() : QString();
    delete panel;
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

} // namespace FolderPanel
