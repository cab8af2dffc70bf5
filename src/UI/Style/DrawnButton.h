#pragma once

#include <QAbstractButton>
#include <QString>

// A button the interface draws itself (ghost buttons, crumbs, the home button, cards). What
// they share: the label is shown as written (PlainText::oneLine) and never makes a mnemonic,
// so a folder named "&Fichiers" cannot take Alt+F from the menu bar; Tab reaches the button
// and a click does not take the focus; Space, Return and Enter press it while it shows that
// the keyboard gave it the focus; and it says when to draw that focus ring.
class DrawnButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit DrawnButton(QWidget* parent = nullptr);

    // Hides QAbstractButton::setText, which would turn an "&" of the text into a shortcut.
    void setText(const QString& text);

    // The keyboard gave this button the focus: draw the ring (FocusRing).
    bool showsFocusRing() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
