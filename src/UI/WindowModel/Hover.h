#pragma once

#include "Chart/SunburstLayout.h"

#include <QObject>

#include <cstdint>
#include <optional>

// The segment under the pointer, the one copy the window keeps: the chart sets it from its hit
// test, a sidebar row or list row when the pointer enters it, and every view that shows hover
// reads it here. Segments compare by id, so setting the one already held changes nothing. It
// belongs to the chart's layout: the window clears it whenever the layout changes. Main
// thread only.
class Hover : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<Segment>& segment() const { return segment_; }
    // Returns whether it changed.
    bool set(const std::optional<Segment>& segment);
    bool clear() { return set(std::nullopt); }
    // The pointer left a row: clears the hover only while it still holds that row's segment,
    // since the pointer may already be over the next row.
    void leave(int64_t segmentId);

signals:
    void changed();

private:
    std::optional<Segment> segment_;
};
