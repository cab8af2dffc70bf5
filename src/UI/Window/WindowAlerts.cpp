/*
 * Keeps three message boxes in step with three optional fields of the scan model. Each
 * Presentation holds the callbacks that read, confirm and dismiss one field, so refresh(), open()
 * and close() serve all three alike. A change signal from the model leads to refresh(), which
 * opens, updates or closes the box; an answer from the user goes the other way, through the
 * finished handler set in open().
 */
#include "UI/Window/WindowAlerts.h"

#include "Chart/Theme.h"
#include "Session/ScanModel.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/StyleColors.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr const char* confirmProperty = "korvexConfirms";

// Titles hold names and messages hold names or the system's words: shown as written.
void show(QMessageBox& box, const DialogText& text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(PlainText::oneLine(text.title));
    box.setInformativeText(PlainText::oneLine(text.message));
    // The box's text format leaves the informative text's label guessing.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

} // namespace

WindowAlerts::WindowAlerts(ScanModel& model, QWidget* window)
    : QObject(window)
    , model_(model)
    , window_(window)
{
    trash_.texts = [this]() -> std::optional<DialogText> {
        if (!model_.trashRequest())
            return std::nullopt;
        return DialogTexts::trash(*model_.trashRequest());
    };
    trash_.confirm = [this] { model_.confirmTrash(); };
    trash_.dismiss = [this] { model_.setTrashRequest(std::nullopt); };

    emptyTrash_.texts = [this]() -> std::optional<DialogText> {
        if (!model_.emptyTrashRequest())
            return std::nullopt;
        return DialogTexts::emptyTrash(*model_.emptyTrashRequest());
    };
    emptyTrash_.confirm = [this] { model_.confirmEmptyTrash(); };
    emptyTrash_.dismiss = [this] { model_.setEmptyTrashRequest(std::nullopt); };

    error_.texts = [this]() -> std::optional<DialogText> {
        if (!model_.errorMessage())
            return std::nullopt;
        return DialogTexts::error(*model_.errorMessage());
    };
    // No confirm callback is set here: open() takes that as a plain alert, whose button accepts
    // and is not coloured.
    error_.dismiss = [this] { model_.setErrorMessage(std::nullopt); };

    connect(&model, &ScanModel::trashRequestChanged, this, [this] { refresh(trash_); });
    connect(&model, &ScanModel::emptyTrashRequestChanged, this, [this] { refresh(emptyTrash_); });
    connect(&model, &ScanModel::errorMessageChanged, this, [this] { refresh(error_); });
}

// The boxes are children of the window, not of this object, so destroying it would not remove
// them.
WindowAlerts::~WindowAlerts()
{
    for (Presentation* presentation : {&trash_, &emptyTrash_, &error_})
        close(*presentation);
}

// Finds the button by the property open() puts on it. The error alert's button carries the value
// false, so the result there is null.
QAbstractButton* WindowAlerts::confirmButton(const QMessageBox* box)
{
    for (QAbstractButton* button : box->buttons()) {
        if (button->property(confirmProperty).toBool())
            return button;
    }
    return nullptr;
}

void WindowAlerts::refresh(Presentation& presentation)
{
    const std::optional<DialogText> text = presentation.texts();
    if (!text) {
        close(presentation);
        return;
    }
    if (presentation.box) {
        // An open box only gets new texts; its buttons stay as open() made them.
        show(*presentation.box, *text);
        return;
    }
    open(presentation, *text);
}

void WindowAlerts::open(Presentation& presentation, const DialogText& text)
{
    auto* box = new QMessageBox(presentation.icon, QStringLiteral("Korvex"), QString(), QMessageBox::NoButton,
                                window_);
    show(*box, text);
    const bool confirms = bool(presentation.confirm);
    QPushButton* confirm
        = box->addButton(text.confirm, confirms ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    confirm->setProperty(confirmProperty, confirms);
    if (confirms) {
        // The button that destroys is written in the palette's destructive colour.
        QPalette palette = confirm->palette();
        const QColor red = StyleColors::color(*box, Theme::destructive());
        // Set for both groups so that the colour stays when the window is not the active one.
        palette.setColor(QPalette::Active, QPalette::ButtonText, red);
        palette.setColor(QPalette::Inactive, QPalette::ButtonText, red);
        confirm->setPalette(palette);
    }
    // An empty cancel text makes a box with a single button, which then answers to both Return and
    // Escape.
    if (!text.cancel.isEmpty()) {
        QPushButton* cancel = box->addButton(text.cancel, QMessageBox::RejectRole);
        // Return and Escape both keep what would be destroyed.
        box->setDefaultButton(cancel);
        box->setEscapeButton(cancel);
    } else {
        box->setDefaultButton(confirm);
        box->setEscapeButton(confirm);
    }
    presentation.box = box;
    // The handler keeps a reference to the presentation, which is a member of this object; with
    // `this` as the connection's context, it cannot run after the object is gone.
    connect(box, &QMessageBox::finished, this, [this, &presentation, box, confirm] {
        const bool confirmed = box->clickedButton() == confirm && presentation.confirm;
        // Cleared before the callbacks run: if they change the model and that leads back to
        // refresh(), the box being finished is no longer taken for an open one.
        presentation.box = nullptr;
        box->deleteLater();
        if (confirmed)
            presentation.confirm();
        // Whatever ended the box, its field does not outlive it.
        if (presentation.texts())
            presentation.dismiss();
    });
    box->open();
}

void WindowAlerts::close(Presentation& presentation)
{
    QMessageBox* box = presentation.box;
    if (!box)
        return;
    presentation.box = nullptr;
    // Closing a dialog emits finished. Left connected, the handler would treat this as the user's
    // answer and dismiss a field that is still set, for instance when the destructor closes the
    // boxes.
    QObject::disconnect(box, &QMessageBox::finished, nullptr, nullptr);
    box->close();
    box->deleteLater();
}
