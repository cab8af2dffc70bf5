/*
 * Works out window sizes and positions from plain rectangles, keeping no state and asking no
 * screen. Client sizes are grown by the frame's margins before they are placed in an area.
 */
#include "UI/Window/ScreenFit.h"

#include <algorithm>

namespace ScreenFit {

qsizetype mostCovered(QRect frame, const QList<QRect>& areas)
{
    qsizetype best = -1;
    qint64 bestCovered = 0;
    for (qsizetype i = 0; i < areas.size(); ++i) {
        const QRect common = frame.intersected(areas[i]);
        // Areas apart from the frame give an empty intersection and cover 0, which never beats the
        // start value; on a tie the earlier area stays.
        const qint64 covered = qint64(common.width()) * common.height();
        if (covered > bestCovered) {
            best = i;
            bestCovered = covered;
        }
    }
    return best;
}

QSize room(QMargins frame, QRect available)
{
    return available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
}

QPoint centred(QSize client, QMargins frame, QRect available)
{
    const QSize outer = client.grownBy(frame);
    return available.topLeft()
        + QPoint((available.width() - outer.width()) / 2, (available.height() - outer.height()) / 2);
}

QPoint keptInside(QPoint frameTopLeft, QSize client, QMargins frame, QRect available)
{
    const QSize outer = client.grownBy(frame);
    const auto kept = [](int start, int length, int first, int room) {
        // In an area from 0 to 1000, a length of 300 at 800 moves back to 700. A length of 1200
        // would give -200, and the outer max brings it to 0.
        return std::max(first, std::min(start, first + room - length));
    };
    return {kept(frameTopLeft.x(), outer.width(), available.left(), available.width()),
            kept(frameTopLeft.y(), outer.height(), available.top(), available.height())};
}

} // namespace ScreenFit
