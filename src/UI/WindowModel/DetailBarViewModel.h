#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

#include <vector>

class ScanModel;

// The bar along the bottom of the window, as its widgets show it, in the interface language.
// With a selection: the item's icon, name, place (home written "~"), size and, for a folder,
// its file count, and the actions on it; without one, the usage hint and the volume's
// figures. `changed` fires when the selection, the volume or the emptying of the Trash
// changes, never on a progress tick.
//
// The selection is the scan model's alone (path and node set together): read it here and keep
// no copy. Each action asks the scan model or the workspace; the window confirms the requests.
class DetailBarViewModel : public QObject {
    Q_OBJECT
public:
    struct Action {
        enum class Kind { reveal, copyPath, moveToTrash, emptyTrash };
        Kind kind;
        QString text;
        QString symbol;
        bool enabled = true;
        bool operator==(const Action&) const = default;
    };

    explicit DetailBarViewModel(ScanModel& model, QObject* parent = nullptr);

    bool hasSelection() const;

    // --- With a selection
    QIcon icon() const;
    QString name() const;
    QString place() const;
    // The whole path, as it is.
    QString placeToolTip() const;
    // Empty without the selection's node.
    QString size() const;
    // Only for a folder.
    QString fileCount() const;
    // Left to right.
    std::vector<Action> actions() const;
    void trigger(Action::Kind action);

    // --- Without a selection
    QString hintSymbol() const;
    QString hint() const;
    // Empty without the volume's figures.
    QString volume() const;
    QString volumeToolTip() const;

signals:
    void changed();

private:
    void moveToTrash();
    void emptyTrash();

    ScanModel& model_;
};
