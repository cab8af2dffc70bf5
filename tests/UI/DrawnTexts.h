#pragma once

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

// A surface that keeps the texts painted on it, each with where it starts and ends along its
// baseline, and its font and colour, instead of pixels: what a delegate or a widget writes, in
// which look, and how far apart.
class DrawnTexts : public QPaintDevice {
public:
    struct Text {
        QString text;
        double left = 0;
        double right = 0;
        double baseline = 0;
        QFont font;
        QColor color;
    };

    explicit DrawnTexts(QSize size);
    ~DrawnTexts() override;

    // The texts `widget` draws, in its own coordinates.
    static std::unique_ptr<DrawnTexts> of(QWidget& widget);

    const std::vector<Text>& texts() const;
    // The first text that reads `text`, or that begins so when `prefix` is set; null when none.
    const Text* find(const QString& text, bool prefix = false) const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize size_;
    std::unique_ptr<Engine> engine_;
};
