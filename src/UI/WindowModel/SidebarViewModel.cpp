#include "UI/WindowModel/SidebarViewModel.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Session/ScanModel.h"
#include "UI/WindowModel/ChartViewModel.h"
#include "UI/WindowModel/Hover.h"

#include <algorithm>

SidebarViewModel::SidebarViewModel(ScanModel& model, ChartViewModel& chart, QObject* parent)
    : QObject(parent)
    , model_(model)
    , chart_(chart)
{
    connect(&chart, &ChartViewModel::changed, this, &SidebarViewModel::changed);
    connect(&chart.hover(), &Hover::changed, this, &SidebarViewModel::changed);
}

bool SidebarViewModel::isShown() const
{
    return bool(chart_.layout());
}

QString SidebarViewModel::title() const
{
    return chart_.centerName();
}

QString SidebarViewModel::total() const
{
    return isShown() ? Fmt::bytes(chart_.centerTotal()) : QString();
}

QString SidebarViewModel::figures() const
{
    const auto& layout = chart_.layout();
    const ConstNodeRef folder = model_.current();
    int64_t listed = 0;
    if (layout) {
        const auto ring = layout->rings(1);
        listed = std::count_if(ring.begin(), ring.end(), [](const Segment& s) { return s.kind != Segment::Kind::other; });
    }
    // When bands close the ring, the circle stands for more than the folder: say what was measured.
    const int64_t files = folder ? folder->fileCount : 0;
    const int64_t measured = folder ? folder->size : 0;
    if (layout && measured < layout->total())
        return fillPlaceholders(translated(QStringLiteral("%@ fichiers · %@ mesurés · %@ éléments listés")),
                                {Fmt::count(files), Fmt::bytes(measured), Fmt::count(listed)});
    return fillPlaceholders(translated(QStringLiteral("%@ fichiers · %@ éléments listés")),
                            {Fmt::count(files), Fmt::count(listed)});
}

QString SidebarViewModel::hoveredText() const
{
    const auto& hovered = chart_.hover().segment();
    const auto& layout = chart_.layout();
    if (!hovered || !layout)
        return {};
    const double share = layout->total() >= 1 ? double(hovered->size) / double(layout->total()) : 0;
    return fillPlaceholders(translated(QStringLiteral("%@ : %@ · %@")),
                            {hovered->name, Fmt::bytes(hovered->size), Fmt::percent(share)});
}

const std::shared_ptr<const SunburstLayout>& SidebarViewModel::layout() const
{
    return chart_.layout();
}

void SidebarViewModel::showBreakdown(const CategoryBreakdown& breakdown)
{
    breakdown_ = breakdown;
    emit changed();
}

void SidebarViewModel::hover(const Segment& segment)
{
    chart_.hover().set(segment);
}

void SidebarViewModel::leave(const Segment& segment)
{
    chart_.hover().leave(segment.id);
}

void SidebarViewModel::select(const Segment& segment)
{
    chart_.select(segment);
}

void SidebarViewModel::open(const Segment& segment)
{
    chart_.open(segment);
}
