/*
 * Holds the hovered segment and emits changed only when its id differs or it appears or goes.
 */
#include "UI/WindowModel/Hover.h"

bool Hover::set(const std::optional<Segment>& segment)
{
    if (segment.has_value() == segment_.has_value() && (!segment || segment->id == segment_->id))
        return false;
    segment_ = segment;
    emit changed();
    return true;
}

void Hover::leave(int64_t segmentId)
{
    if (segment_ && segment_->id == segmentId)
        clear();
}
