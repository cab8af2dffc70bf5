#pragma once

#include "UI/Style/DrawnButton.h"
#include "UI/WindowModel/WelcomeViewModel.h"
#include "UI/Style/TextStyle.h"

class HoverProgress;

// One start target of the welcome screen: its symbol, its title and its place on a rounded
// card that lights up and grows a little under the pointer. A target that is not an existing
// folder is drawn faint and takes neither clicks nor hover.
class TargetCard : public DrawnButton {
    Q_OBJECT
public:
    // The card's rounded shape; the widget leaves room around it to grow into.
    static constexpr int cardWidth = 196;
    static constexpr int cardHeight = 90;
    static constexpr int growRoom = 2;

    explicit TargetCard(QWidget* parent = nullptr);

    void setTarget(const WelcomeViewModel::Target& target);
    const WelcomeViewModel::Target& target() const { return target_; }
    double hoverProgress() const;
    // The rounded shape at rest, in the widget's coordinates.
    QRectF card() const;
    // The title and the place as they fit the card, as written on one line: the title cut at
    // its end, the place at its start so that its end shows.
    QString shownTitle() const;
    QString shownPlace() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    WelcomeViewModel::Target target_;
    TextStyle title_;
    TextStyle place_;
    HoverProgress* hover_;
};
