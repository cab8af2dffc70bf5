#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <vector>

// The hover of the rows of a list, eased in and out: a row's hover runs from 0 to 1 as the
// pointer enters it and back as the pointer leaves, from wherever it stood. Rows are named by
// a key of the list's choosing; a row at rest is simply hovered (1) or not (0). While rows
// move, `advanced` fires about sixty times a second so that the list repaints them.
class HoverFade : public QObject {
    Q_OBJECT
public:
    explicit HoverFade(int milliseconds, QObject* parent = nullptr);

    // The row `key` sets off towards `hovered`.
    void start(int64_t key, bool hovered);
    // Where the row stands: its fade's eased value, or `hovered` once it is at rest.
    double value(int64_t key, bool hovered) const;
    // The rows still moving.
    std::vector<int64_t> moving() const;
    // Every row at rest at once (the rows are gone, or a picture wants them still).
    void finish();

signals:
    void advanced();

private:
    struct Fade {
        int64_t key;
        double from;
        double to;
        qint64 startedAt;
    };
    double progress(const Fade& fade) const;
    void tick();

    int duration_;
    QElapsedTimer clock_;
    QTimer frames_;
    std::vector<Fade> fades_;
};
