#pragma once

#include <QScrollBar>

// A slim vertical scroll bar in the interface's colours: a rounded thumb on no track, wider
// while the pointer is on it. It keeps the style's geometry, so it answers the mouse where the
// style's own bar would.
class ScrollIndicator : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollIndicator(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
