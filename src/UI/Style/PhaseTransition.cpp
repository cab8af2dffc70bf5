/*
 * Draws a picture of its source with an opacity and a scale that both follow one progress value.
 */
#include "UI/Style/PhaseTransition.h"

#include <QPainter>

PhaseTransition::PhaseTransition(double startScale, QObject* parent)
    : QGraphicsEffect(parent)
    , startScale_(startScale)
{
}

void PhaseTransition::setProgress(double progress)
{
    progress_ = progress;
    update();
}

void PhaseTransition::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (picture.isNull())
        return;
    painter->save();
    painter->setOpacity(opacity());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The offset is in logical coordinates, so the size must be too, whatever the picture's pixel
    // ratio.
    const QPointF centre = QRectF(offset, picture.deviceIndependentSize()).center();
    // Moving the origin to the centre and back keeps the centre fixed while the picture scales.
    painter->translate(centre);
    painter->scale(scale(), scale());
    painter->translate(-centre);
    painter->drawPixmap(offset, picture);
    painter->restore();
}
