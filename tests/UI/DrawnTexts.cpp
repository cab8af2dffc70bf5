/*
 * A paint device that remembers texts in place of drawing them. of() renders a widget onto it;
 * QPainter then sends its state changes and text items to the Engine, which keeps the current
 * transform and pen colour and adds one record for each text item. Pixmaps, paths and polygons are
 * dropped. metric() gives the painter the size and resolution it needs to lay out the fonts.
 */
#include "UI/DrawnTexts.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QScreen>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

#include <climits>

class DrawnTexts::Engine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from working out transforms by itself: positions
    // arrive untransformed, with the matrix given to updateState().
    Engine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts flagged as changed may be read from the state, so the last transform and
        // colour are kept between calls.
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
        if (state.state() & QPaintEngine::DirtyPen)
            color_ = state.pen().color();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // Both ends go through the transform, so a scaled painter gives scaled distances. One
        // baseline is kept, that of the start, which describes the whole text only when it is not
        // rotated.
        const QPointF start = transform_.map(at);
        const QPointF end = transform_.map(at + QPointF(item.width(), 0));
        texts.push_back({item.text(), start.x(), end.x(), start.y(), item.font(), color_});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<Text> texts;

private:
    QTransform transform_;
    QColor color_;
};

DrawnTexts::DrawnTexts(QSize size)
    : size_(size)
    , engine_(std::make_unique<Engine>())
{
}

DrawnTexts::~DrawnTexts() = default;

std::unique_ptr<DrawnTexts> DrawnTexts::of(QWidget& widget)
{
    auto texts = std::make_unique<DrawnTexts>(widget.size());
    widget.render(texts.get());
    return texts;
}

const std::vector<DrawnTexts::Text>& DrawnTexts::texts() const
{
    return engine_->texts;
}

const DrawnTexts::Text* DrawnTexts::find(const QString& text, bool prefix) const
{
    for (const Text& drawn : engine_->texts) {
        // Points into the engine's list, so it holds only until another text is painted or this
        // object goes.
        if (drawn.text == text || (prefix && drawn.text.startsWith(text)))
            return &drawn;
    }
    return nullptr;
}

QPaintEngine* DrawnTexts::paintEngine() const
{
    return engine_.get();
}

int DrawnTexts::metric(PaintDeviceMetric metric) const
{
    // The screen's logical resolution, so that fonts take the sizes they take on it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? int(screen->logicalDotsPerInchY()) : 96;
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi;
    case PdmWidthMM:
        // An inch is 25.4 mm: 960 pixels at 96 dots an inch make 254 mm.
        return int(size_.width() * 25.4 / dpi);
    case PdmHeightMM:
        return int(size_.height() * 25.4 / dpi);
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The same ratio of 1 as above, in the fixed-point form Qt uses to carry fractions through
        // an int.
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
