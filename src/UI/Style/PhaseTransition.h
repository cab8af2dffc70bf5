#pragma once

#include <QGraphicsEffect>

// How new content enters: faded in from transparent and, for the explorer, grown from a
// slightly smaller size about its centre. Drawn from a picture of the content, so it is
// removed once the content is at rest.
class PhaseTransition : public QGraphicsEffect {
    Q_OBJECT
public:
    // `startScale` is the size the content starts from (1 for a plain fade).
    explicit PhaseTransition(double startScale, QObject* parent = nullptr);

    // 0 at the start, 1 at rest.
    void setProgress(double progress);
    double opacity() const { return progress_; }
    double scale() const { return startScale_ + (1 - startScale_) * progress_; }

protected:
    void draw(QPainter* painter) override;

private:
    double startScale_;
    double progress_ = 0;
};
