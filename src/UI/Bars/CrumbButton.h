#pragma once

#include "UI/Style/DrawnButton.h"
#include "UI/Style/TextStyle.h"

#include <QRectF>

// One breadcrumb: the folder's name on one line in a small box that lights up under the
// pointer, the last crumb (the displayed folder) in the stronger text and never lit. Every
// crumb but the first has a chevron before its box; the chevron takes no clicks and lights
// nothing. Given less room than its name takes, the crumb cuts the name with an ellipsis.
class CrumbButton : public DrawnButton {
    Q_OBJECT
public:
    CrumbButton(const QString& name, bool withChevron, bool isLast, QWidget* parent = nullptr);

    bool isLast() const { return isLast_; }
    bool isHovered() const { return hover_; }
    // The box that takes clicks, in the button's coordinates.
    QRectF titleBox() const;

    // The name's width whole, and its least: its first letter and an ellipsis.
    double titleWidth() const;
    double leastTitleWidth() const;
    // What the crumb takes besides its name: the chevron and the box's margins.
    double frameWidth() const;
    // The name as the crumb's width lets it show.
    QString shownTitle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr double fontSize = 12;
    static constexpr double chevronSize = 10;
    static constexpr double chevronGap = 3;
    static constexpr double horizontalPadding = 7;
    static constexpr double verticalPadding = 3.5;
    static constexpr double cornerRadius = 5;
    static constexpr double hoverOpacity = 0.08;

protected:
    bool hitButton(const QPoint& position) const override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double chevronWidth() const;
    void setHover(bool hover);

    bool withChevron_;
    bool isLast_;
    TextStyle title_;
    bool hover_ = false;
};
