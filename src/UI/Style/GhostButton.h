#pragma once

#include "UI/Style/DrawnButton.h"
#include "UI/Style/GhostButtonLook.h"
#include "UI/Style/TextStyle.h"

#include <QString>

class HoverProgress;

// A push button in the interface's one style: a label (a symbol, a text, or both) on a
// rounded shape that brightens while the pointer is over it. The prominent look is
// filled with the accent colour; switching it shows at once, while hover changes animate.
// The keyboard's focus shows as a ring in the accent colour. Narrower than its label, the button
// cuts the text with an ellipsis, down to its symbol alone (to the ellipsis, without one).
class GhostButton : public DrawnButton {
    Q_OBJECT
public:
    explicit GhostButton(const QString& text = {}, const QString& symbol = {}, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);
    void setProminent(bool prominent);
    // A label in another text style than the button style's (a quieter button inside a panel).
    void setLabelStyle(const TextStyle& style);
    bool isProminent() const { return prominent_; }

    // 0 with the pointer away, 1 over the button; in between while it animates.
    double hoverProgress() const;
    // What the button looks like now.
    GhostButtonLook look() const;

    // The label's text as the button's width lets it show.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Room for the symbol, and between it and the text.
    double symbolRoom() const;

    TextStyle label_;
    QString symbol_;
    bool prominent_ = false;
    HoverProgress* hover_;
};
