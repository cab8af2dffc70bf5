#pragma once

#include <QObject>

class QWidget;

// Return and Escape are window shortcuts, but a focused text field or list may have them
// first: a text field both, a list Return (it acts on its row). A list has no use of its own
// for Escape, which goes up a level from there too. Other keys of these widgets reach the
// window only when they did not want them, and stay its shortcuts.
class FocusedInputKeys : public QObject {
    Q_OBJECT
public:
    // Watches the shortcut overrides that reach `window` from its focused widget.
    explicit FocusedInputKeys(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
