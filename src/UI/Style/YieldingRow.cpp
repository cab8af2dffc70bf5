/*
 * Sets items out from left to right. On each setGeometry(), shown() picks the entries that count,
 * and widthsIn() starts them at their preferred widths, then either has giveWay() take back what
 * is lacking or shares what is left among the gaps. The size hints add up the same entries and
 * spacings through rowSize(), so they must stay in step with the placing. entries_ owns its layout
 * items until takeAt() hands one over, and a change to it is followed by invalidate().
 */
#include "UI/Style/YieldingRow.h"

#include <QSpacerItem>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// giveWay() takes its turns in this order; a Yield value left out here would never shrink.
constexpr YieldingRow::Yield turns[] = {YieldingRow::Yield::first, YieldingRow::Yield::early,
                                        YieldingRow::Yield::late, YieldingRow::Yield::last};

} // namespace

YieldingRow::YieldingRow(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

YieldingRow::~YieldingRow()
{
    // A nested layout takes itself out of its parent as it goes: the list is emptied first.
    const std::vector<Entry> entries = std::exchange(entries_, {});
    // Deleting a widget's item leaves the widget itself alone: that belongs to its parent widget.
    for (const Entry& entry : entries)
        delete entry.item;
}

void YieldingRow::addWidget(QWidget* widget)
{
    addWidget(widget, {});
}

void YieldingRow::addWidget(QWidget* widget, std::vector<Step> steps)
{
    addChildWidget(widget);
    entries_.push_back({new QWidgetItem(widget), std::move(steps)});
    invalidate();
}

void YieldingRow::addLayout(QLayout* layout, std::vector<Step> steps)
{
    addChildLayout(layout);
    entries_.push_back({layout, std::move(steps)});
    invalidate();
}

void YieldingRow::addGap(int minimum)
{
    // With no steps, leastWidth() falls back to the preferred width and giveWay() passes the gap
    // over, which is what holds it at `minimum`; the spacer's own policy would let it shrink.
    entries_.push_back({new QSpacerItem(minimum, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), {}, true});
    invalidate();
}

void YieldingRow::setSpacingBefore(QWidget* widget, int spacing)
{
    for (Entry& entry : entries_) {
        if (entry.item->widget() == widget)
            entry.spacingBefore = spacing;
    }
    invalidate();
}

void YieldingRow::addItem(QLayoutItem* item)
{
    entries_.push_back({item, {}});
    invalidate();
}

int YieldingRow::count() const
{
    return int(entries_.size());
}

QLayoutItem* YieldingRow::itemAt(int index) const
{
    // Qt walks a layout by raising the index until it gets null, so an index past the end is an
    // ordinary call.
    return index >= 0 && index < count() ? entries_[size_t(index)].item : nullptr;
}

QLayoutItem* YieldingRow::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    // Only the entry goes; the item now belongs to the caller.
    QLayoutItem* item = entries_[size_t(index)].item;
    entries_.erase(entries_.begin() + index);
    invalidate();
    return item;
}

Qt::Orientations YieldingRow::expandingDirections() const
{
    return Qt::Horizontal;
}

std::vector<const YieldingRow::Entry*> YieldingRow::shown() const
{
    std::vector<const Entry*> out;
    for (const Entry& entry : entries_) {
        // A spacer item reports itself empty, just as a hidden widget's item does, so gaps are let
        // in by their flag.
        if (entry.gap || !entry.item->isEmpty())
            out.push_back(&entry);
    }
    return out;
}

int YieldingRow::preferredWidth(const Entry& entry)
{
    const QLayoutItem& item = *entry.item;
    return std::clamp(item.sizeHint().width(), item.minimumSize().width(), item.maximumSize().width());
}

int YieldingRow::leastWidth(const Entry& entry)
{
    if (entry.steps.empty())
        return preferredWidth(entry);
    // A widget that gives way goes down to what it can show, whatever its size policy says.
    if (const QWidget* widget = entry.item->widget())
        return std::min(widget->minimumSizeHint().expandedTo(widget->minimumSize()).width(), preferredWidth(entry));
    return std::min(entry.item->minimumSize().width(), preferredWidth(entry));
}

int YieldingRow::spacingBefore(const Entry& entry) const
{
    // 0 is a spacing that was set; only a negative value falls back to the row's, itself taken as
    // 0 when negative.
    return entry.spacingBefore >= 0 ? entry.spacingBefore : std::max(spacing(), 0);
}

int YieldingRow::spacings(const std::vector<const Entry*>& entries) const
{
    int total = 0;
    // From 1, since nothing stands before the first item shown; setGeometry() skips that spacing
    // likewise.
    for (size_t i = 1; i < entries.size(); ++i)
        total += spacingBefore(*entries[i]);
    return total;
}

QSize YieldingRow::rowSize(int (*width)(const Entry&)) const
{
    const std::vector<const Entry*> entries = shown();
    int w = spacings(entries);
    int h = 0;
    for (const Entry* entry : entries) {
        w += width(*entry);
        h = std::max(h, entry->item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

QSize YieldingRow::sizeHint() const
{
    return rowSize(&YieldingRow::preferredWidth);
}

QSize YieldingRow::minimumSize() const
{
    return rowSize(&YieldingRow::leastWidth);
}

// `excess` left after the last turn is not taken from anyone: the widths then add up to more than
// the row.
void YieldingRow::giveWay(const std::vector<const Entry*>& entries, std::vector<int>& widths, int excess)
{
    for (const Yield turn : turns) {
        if (excess <= 0)
            return;
        // The items yielding at this turn and how far each may go.
        std::vector<std::pair<size_t, int>> yielding;
        for (size_t i = 0; i < entries.size(); ++i) {
            for (const Step& step : entries[i]->steps) {
                if (step.when != turn)
                    continue;
                const int least = leastWidth(*entries[i]);
                yielding.emplace_back(i, step.downTo ? std::max(step.downTo(), least) : least);
            }
        }
        // The widest give first, down to the next widest, so that a short label keeps whole
        // while a long one can give: every item is cut down to one level, the highest that
        // frees enough.
        const auto freedAt = [&](int level) {
            int freed = 0;
            // A floor may lie above the present width, after an earlier turn or from a large
            // `downTo`; such an item frees nothing, and must not count as negative.
            for (const auto& [i, floor] : yielding)
                freed += std::max(0, widths[i] - std::max(level, floor));
            return freed;
        };
        // Level 0 puts each item at its floor. If even that does not free more than is needed, all
        // go there and the next turn takes the rest.
        if (freedAt(0) <= excess) {
            excess -= freedAt(0);
            for (const auto& [i, floor] : yielding)
                widths[i] = std::min(widths[i], floor);
            continue;
        }
        int low = 0; // frees enough
        int high = 0; // frees too little
        for (const auto& [i, floor] : yielding)
            high = std::max(high, widths[i]);
        // Halves the range until the two levels are neighbours. Widths 100, 60 and 40 with floors
        // of 0 and an excess of 49 end at low 55, which frees 50, and high 56, which frees 48.
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (freedAt(middle) >= excess ? low : high) = middle;
        }
        // Cutting to `high` leaves less than one point for each item that can go lower. In the
        // example 1 is left, so the widths become 55, 56 and 40.
        excess -= freedAt(high);
        for (const auto& [i, floor] : yielding) {
            const int level = std::max(high, floor);
            if (widths[i] > level)
                widths[i] = level;
            // The last points come off the items at the level that may go one lower.
            if (excess > 0 && widths[i] == high && floor < high) {
                --widths[i];
                --excess;
            }
        }
        return;
    }
}

std::vector<int> YieldingRow::widthsIn(const std::vector<const Entry*>& entries, int width) const
{
    std::vector<int> widths;
    int room = width - spacings(entries);
    for (const Entry* entry : entries) {
        widths.push_back(preferredWidth(*entry));
        room -= widths.back();
    }
    if (room < 0) {
        giveWay(entries, widths, -room);
        return widths;
    }
    // Without a gap the surplus is given to no one and stays empty at the right end.
    const auto gaps = int(std::count_if(entries.begin(), entries.end(), [](const Entry* e) { return e->gap; }));
    for (size_t i = 0, given = 0; i < entries.size() && gaps > 0; ++i) {
        if (!entries[i]->gap)
            continue;
        // The remainder goes out one point each from the left: 7 over two gaps makes 4 and 3.
        widths[i] += room / gaps + (int(given) < room % gaps ? 1 : 0);
        ++given;
    }
    return widths;
}

void YieldingRow::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    std::vector<const Entry*> entries = shown();
    std::vector<int> widths = widthsIn(entries, area.width());
    // An item that gave all its room takes no spacing either: that goes to the others.
    for (size_t i = 0; i < entries.size();) {
        // Items without steps stay even at width 0, as a gap with no minimum may be, and keep
        // their spacing.
        if (widths[i] > 0 || entries[i]->steps.empty()) {
            ++i;
            continue;
        }
        // The item is given no size but is not hidden, so shown() lists it again next time and it
        // can return once there is room.
        entries[i]->item->setGeometry(QRect(area.topLeft(), QSize(0, 0)));
        entries.erase(entries.begin() + std::ptrdiff_t(i));
        widths = widthsIn(entries, area.width());
        // All widths are new, so the search starts over. Dropping one item at a time matters: the
        // spacing it frees may give another at 0 some width again. Each round removes an entry, so
        // this ends.
        i = 0;
    }
    int x = area.left();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            x += spacingBefore(*entries[i]);
        QLayoutItem& item = *entries[i]->item;
        // Never taller than the row, so the centring offset below cannot turn negative.
        const int height = std::min(item.sizeHint().height(), area.height());
        item.setGeometry(QRect(x, area.top() + (area.height() - height) / 2, widths[i], height));
        x += widths[i];
    }
}
