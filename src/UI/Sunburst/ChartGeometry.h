#pragma once

#include <QPointF>
#include <QSizeF>

// Where the chart lies in a view: centred, its radius R half the view's smaller side, the
// hub's radius the layout's hole, 0.215 R. The one place these are worked out: the view
// model's hit tests and highlights, the canvas and the hub all take them from here.
struct ChartGeometry {
    QSizeF view;
    QPointF centre;
    double outerRadius = 0;
    double hubRadius = 0;

    static ChartGeometry of(QSizeF view);
    bool operator==(const ChartGeometry&) const = default;
};
