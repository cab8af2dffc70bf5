#pragma once

#include "UI/Window/DialogTexts.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <functional>

class ScanModel;
class QWidget;

// The window's two confirmations (a move to the Trash, emptying the Trash) and its error
// alert, each a message box shown while its field of the model is set. Only the confirming
// button acts; any other way out clears the field. A field cleared by the model closes its
// box; a new value while the box is open updates it. The boxes are modal to the window but
// do not block the event loop.
class WindowAlerts : public QObject {
    Q_OBJECT
public:
    WindowAlerts(ScanModel& model, QWidget* window);
    ~WindowAlerts() override;

    // The box on screen for each field, or null.
    QMessageBox* trashDialog() const { return trash_.box; }
    QMessageBox* emptyTrashDialog() const { return emptyTrash_.box; }
    QMessageBox* errorAlert() const { return error_.box; }
    // The button that acts in a box of this object.
    static QAbstractButton* confirmButton(const QMessageBox* box);

private:
    struct Presentation {
        QPointer<QMessageBox> box;
        // Whether the field is set, and what the box says for it.
        std::function<std::optional<DialogText>()> texts;
        std::function<void()> confirm;
        std::function<void()> dismiss;
        QMessageBox::Icon icon = QMessageBox::Warning;
    };

    void refresh(Presentation& presentation);
    void open(Presentation& presentation, const DialogText& text);
    static void close(Presentation& presentation);

    ScanModel& model_;
    QPointer<QWidget> window_;
    Presentation trash_;
    Presentation emptyTrash_;
    Presentation error_;
};
