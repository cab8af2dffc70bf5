/*
 * Holds the chart's layout and hub values, and hands selecting and opening on to the scan model.
 * The selection is not stored here: the model's own signal for it is forwarded as changed().
 */
#include "UI/WindowModel/ChartViewModel.h"

#include "Session/ScanModel.h"
#include "UI/WindowModel/Hover.h"

ChartViewModel::ChartViewModel(ScanModel& model, Hover& hover, QObject* parent)
    : QObject(parent)
    , model_(model)
    , hover_(hover)
{
    connect(&model, &ScanModel::selectedPathChanged, this, &ChartViewModel::changed);
}

const std::optional<std::string>& ChartViewModel::selectedPath() const
{
    return model_.selectedPath();
}

void ChartViewModel::show(std::shared_ptr<const SunburstLayout> layout, QString centerName, bool canGoUp)
{
    // Layouts are compared by id, not by pointer; having none on either side counts as another
    // chart, so the hover is cleared.
    const bool another = !layout || !layout_ || layout->id() != layout_->id();
    if (another)
        hover_.clear();
    layout_ = std::move(layout);
    centerName_ = std::move(centerName);
    canGoUp_ = canGoUp;
    emit changed();
}

void ChartViewModel::select(const Segment& segment)
{
    model_.select(segment.node, segment.node ? std::optional<std::string>(segment.path) : std::nullopt);
}

void ChartViewModel::open(const Segment& segment)
{
    if (segment.node && segment.node->isDir())
        model_.open(segment.node, segment.path);
}
