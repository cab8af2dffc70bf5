#pragma once

#include <QWidget>

// The surface of the window's top and bottom bars: the raised colour at 0.6 opacity with a
// hairline along the edge that faces the content.
class BarSurface : public QWidget {
    Q_OBJECT
public:
    enum class Edge { top, bottom };

    explicit BarSurface(Edge hairline, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Edge hairline_;
};
