// When a painter's pixels may be written straight: only where that is what drawing through
// the painter would do.
#include "UI/Sunburst/PainterPixels.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Asks for its painter's pixels in its paint event, after `prepare` has set the painter up.
class Probe : public QWidget {
public:
    Probe(QPointF at, double pixelRatio, std::function<void(QPainter&)> prepare = {})
        : at_(at)
        , pixelRatio_(pixelRatio)
        , prepare_(std::move(prepare))
    {
        resize(40, 30);
    }
    // Empty both when no paint event came and when the pixels were refused; `painted` tells the
    // two apart.
    std::optional<PainterPixels> found;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Calling an empty std::function throws, and most cases leave the painter as it is.
        if (prepare_)
            prepare_(painter);
        // Asked for last, so that the opacity, clip, transform or composition mode set by
        // `prepare_` is already in force.
        found = PainterPixels::of(painter, at_, pixelRatio_);
        painted = true;
    }

private:
    QPointF at_;
    double pixelRatio_;
    std::function<void(QPainter&)> prepare_;
};

QImage imageAt(double pixelRatio, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    // The size is in device pixels: 40 by 30 points at a ratio of 2 make 80 by 60 pixels. The
    // ratio set next makes painters on the image work in points again.
    QImage image(QSize(40, 30) * pixelRatio, format);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::black);
    return image;
}

TEST(PainterPixels, AreGivenOnlyWhereWritingThemIsWhatThePainterWouldDo)
{
    struct Case {
        const char* what;
        double pixelRatio;
        QImage::Format format;
        QPointF at;
        std::function<void(QPainter&)> prepare;
        bool given;
    };
    const Case cases[] = {
        {"an image with alpha", 1, QImage::Format_ARGB32_Premultiplied, {3, 4}, {}, true},
        {"an opaque image", 1, QImage::Format_RGB32, {3, 4}, {}, true},
        {"an image at two pixels per point", 2, QImage::Format_ARGB32_Premultiplied, {3.5, 4}, {}, true},
        {"a point between device pixels", 2, QImage::Format_ARGB32_Premultiplied, {3.25, 4}, {}, false},
        {"another pixel format", 1, QImage::Format_RGB16, {3, 4}, {}, false},
        {"a painter that fades", 1, QImage::Format_RGB32, {3, 4}, [](QPainter& p) { p.setOpacity(0.5); }, false},
        {"a painter with a clip of its own", 1, QImage::Format_RGB32, {3, 4},
         [](QPainter& p) { p.setClipRect(0, 0, 10, 10); }, false},
        {"a painter that moves by a part of a pixel", 1, QImage::Format_RGB32, {3, 4},
         [](QPainter& p) { p.translate(0.5, 0); }, false},
        {"a painter that scales", 1, QImage::Format_RGB32, {3, 4}, [](QPainter& p) { p.scale(2, 2); }, false},
        {"a painter that does not lay over", 1, QImage::Format_RGB32, {3, 4},
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); }, false},
    };
    for (const Case& c : cases) {
        Probe probe(c.at, c.pixelRatio, c.prepare);
        QImage target = imageAt(c.pixelRatio, c.format);
        // The offset shifts the widget inside the image, so a position that forgot where the
        // widget is rendered would be wrong.
        probe.render(&target, QPoint(5, 6));
        ASSERT_TRUE(probe.painted) << c.what;
        ASSERT_EQ(probe.found.has_value(), c.given) << c.what;
        // A refused case has no value to read, and the checks below dereference it.
        if (!c.given)
            continue;
        // At two pixels per point, (3.5, 4) moved by (5, 6) is (8.5, 10), hence pixel (17, 20).
        // The refused point (3.25, 4) would fall at 16.5, between two pixels.
        EXPECT_EQ(probe.found->at, ((c.at + QPointF(5, 6)) * c.pixelRatio).toPoint()) << c.what;
        // Comparing addresses shows that the pixels are the target's own and not a copy.
        // constBits() is used because bits() may detach the image and return another buffer.
        EXPECT_EQ(probe.found->pixels.line(0), reinterpret_cast<const uint32_t*>(target.constBits())) << c.what;
    }
}

TEST(PainterPixels, MayBeTouchedOnlyInTheRegionBeingPainted)
{
    for (const double ratio : {1.0, 2.0}) {
        Probe probe({0, 0}, ratio);
        QImage target = imageAt(ratio);
        // Two separate rectangles, so that a clip reduced to their bounding box would fail.
        const QRegion painted = QRegion(2, 3, 10, 5) + QRegion(20, 10, 6, 12);
        probe.render(&target, QPoint(1, 1), painted);
        ASSERT_TRUE(probe.found) << ratio;
        // Gathered into a region, the clip compares by the area it covers, however it is split
        // into rectangles.
        QRegion allowed;
        for (const QRect& r : probe.found->clip)
            allowed += r;
        // The region is the widget's, its top left moved to where it is rendered, in device
        // pixels.
        QRegion expected;
        // The region's top left, (2, 3), lands on (1, 1), so both rectangles move by (-1, -2). The
        // second goes from (20, 10) to (19, 8), and at a ratio of 2 covers 12 by 24 pixels from
        // (38, 16).
        for (const QRect& r : painted.translated(QPoint(1, 1) - painted.boundingRect().topLeft()))
            expected += QRect(r.topLeft() * ratio, r.size() * ratio);
        EXPECT_EQ(allowed, expected) << ratio;
    }
}

} // namespace
