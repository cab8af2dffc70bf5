#pragma once

#include "UI/Style/DrawnButton.h"
#include "UI/Style/TextStyle.h"

// The top bar's way back to the welcome screen: the product's logo in the accent colour
// and its name, on nothing (none of the ghost look), the whole rectangle taking clicks.
class HomeButton : public DrawnButton {
    Q_OBJECT
public:
    explicit HomeButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    static constexpr double fontSize = 13;
    static constexpr double logoSize = 13;
    static constexpr double gap = 7;
    static constexpr double verticalPadding = 3;
    static constexpr double trailingPadding = 4;
    // Room before the logo for the focus ring, taken from the bar's margin: the logo stays
    // where the bar's margin puts it.
    static constexpr int leadingRoom = 4;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextStyle word_;
};
