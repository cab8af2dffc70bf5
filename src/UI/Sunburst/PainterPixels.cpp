/*
 * Tests whether a painter's target can be written as plain 32-bit pixels, giving up at the first
 * condition that fails. The order matters: the engine must exist before its device is asked for,
 * and the cast to QImage holds only once the device type is known. What passes yields the pixels,
 * the anchor and the clip rectangles.
 */
#include "UI/Sunburst/PainterPixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace {

bool whole(double value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

} // namespace

std::optional<PainterPixels> PainterPixels::of(QPainter& painter, QPointF at, double pixelRatio)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() || painter.opacity() < 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
        return std::nullopt;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || std::abs(toDevice.m11() - pixelRatio) > 1e-9 ||
        std::abs(toDevice.m22() - pixelRatio) > 1e-9)
        return std::nullopt;
    // At a ratio of 2 with no shift, x = 3.5 lands on 7 and passes, while 3.25 lands on 6.5 and is
    // refused.
    const QPointF corner = toDevice.map(at);
    if (!whole(corner.x()) || !whole(corner.y()))
        return std::nullopt;
    // The region being painted, in device pixels; painting without one is left to QPainter.
    const QRegion allowed = engine->systemClip() & image->rect();
    if (allowed.isEmpty())
        return std::nullopt;
    // Rounded, not truncated: 6.9999999 passes as whole and must become 7.
    PainterPixels out{SectorRaster::Pixels(*image), QPoint(int(std::round(corner.x())), int(std::round(corner.y()))),
                      {}};
    out.clip.assign(allowed.begin(), allowed.end());
    return out;
}
