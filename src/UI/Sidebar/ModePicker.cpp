/*
 * Shows the sidebar's modes as a strip of exclusive buttons and passes the choice on to the view
 * model, which alone holds the mode in force. Clicks and arrow keys both go through choose(),
 * which sets the mode and then calls refresh() to bring the checked segment, names and tooltip
 * back in line with the model. The picker paints the panel and the focus ring, and its child
 * segments paint themselves on top. Segments and SidebarModes::allCases share one order, on which
 * every lookup from mode to segment depends.
 */
#include "UI/Sidebar/ModePicker.h"

#include "Chart/Theme.h"
#include "Desktop/Symbols.h"
#include "UI/Style/AccessibleRole.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/StyleColors.h"
#include "UI/WindowModel/SidebarViewModel.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double cornerRadius = 7;
constexpr double segmentRadius = 5.5;
constexpr double inset = 2;
constexpr double symbolSize = 14;
constexpr double hoverFill = 0.05;

// One segment: its mode's symbol over the raised surface while chosen. The picker takes the
// keyboard; a segment takes only the pointer. One of the four is chosen, as with radio
// buttons, which is what assistive technology is told they are.
class ModeSegment : public QAbstractButton {
public:
    ModeSegment(QString symbol, QWidget* parent)
        : QAbstractButton(parent)
        , symbol_(std::move(symbol))
    {
        setCheckable(true);
        // Exclusive among the checkable buttons of the same parent, so all segments must be direct
        // children of the picker. A click on the checked one leaves it checked.
        setAutoExclusive(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        // Has Qt repaint the segment when the pointer enters or leaves; paintEvent() reads
        // underMouse() and would otherwise show a stale state.
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // 14 for the symbol and 4 * 2 around it give 22 across; the Expanding policy then shares out
    // the picker's whole width.
    QSize sizeHint() const override { return {int(symbolSize + 4 * inset), ModePicker::height}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        if (isChecked()) {
            painter.setPen(QPen(StyleColors::color(*this, Theme::stroke()), 1));
            painter.setBrush(StyleColors::color(*this, Theme::bgElevated()));
            // The half point puts the middle of the 1-wide outline on pixel centres, so it stays
            // crisp and inside the shape.
            painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), segmentRadius, segmentRadius);
        } else if (underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(StyleColors::overlay(*this, hoverFill));
            painter.drawRoundedRect(shape, segmentRadius, segmentRadius);
        }
        const ColorPair& tone = isChecked() || underMouse() ? Theme::text() : Theme::textDim();
        const QRectF box(shape.center().x() - symbolSize / 2, shape.center().y() - symbolSize / 2, symbolSize,
                         symbolSize);
        Symbols::paint(painter, symbol_, box, StyleColors::color(*this, tone));
    }

private:
    QString symbol_;
};

} // namespace

ModePicker::ModePicker(SidebarViewModel& sidebar, QWidget* parent)
    : QWidget(parent)
    , sidebar_(sidebar)
{
    AccessibleRole::set(*this, QAccessible::Grouping);
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The same index serves both arrays. The lambda keeps its own copy of the mode, as the loop's
    // variable is gone by the time of a click.
    for (size_t i = 0; i < segments_.size(); ++i) {
        const SidebarMode mode = SidebarModes::allCases[i];
        segments_[i] = new ModeSegment(symbol(mode), this);
        row->addWidget(segments_[i]);
        connect(segments_[i], &QAbstractButton::clicked, this, [this, mode] { choose(mode); });
    }
    refresh();
}

QString ModePicker::symbol(SidebarMode mode)
{
    switch (mode) {
    case SidebarMode::contents:
        return QStringLiteral("list.bullet");
    case SidebarMode::largest:
        return QStringLiteral("chart.bar.fill");
    case SidebarMode::cleanup:
        return QStringLiteral("sparkles");
    case SidebarMode::changes:
        // Leaves the switch for the return below, so that every path returns a symbol.
        break;
    }
    return QStringLiteral("arrow.up.arrow.down");
}

QAbstractButton* ModePicker::segment(SidebarMode mode) const
{
    const auto& all = SidebarModes::allCases;
    // The mode must be one of allCases: find() gives the end for a stranger, and its index would
    // lie past the segments.
    return segments_[size_t(std::find(all.begin(), all.end(), mode) - all.begin())];
}

void ModePicker::refresh()
{
    // Checking one unchecks the others.
    segment(sidebar_.mode())->setChecked(true);
    // Names are asked for again each time, which is how a change of language reaches them.
    for (size_t i = 0; i < segments_.size(); ++i)
        segments_[i]->setAccessibleName(SidebarModes::label(SidebarModes::allCases[i]));
    setToolTip(SidebarModes::label(sidebar_.mode()));
    setAccessibleName(SidebarViewModel::pickerAccessibleName());
    update();
}

void ModePicker::choose(SidebarMode mode)
{
    sidebar_.setMode(mode);
    // A click checks its segment by itself: the mode in force decides again.
    refresh();
}

void ModePicker::keyPressEvent(QKeyEvent* event)
{
    const auto& all = SidebarModes::allCases;
    const auto at = size_t(std::find(all.begin(), all.end(), sidebar_.mode()) - all.begin());
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // The ends hold and do not wrap: at index 0, Left stays on 0.
        choose(all[at == 0 ? 0 : at - 1]);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        // With four modes, Right on index 3 gives min(4, 3) = 3 and stays there.
        choose(all[std::min(at + 1, all.size() - 1)]);
        break;
    case Qt::Key_Home:
        choose(all.front());
        break;
    case Qt::Key_End:
        choose(all.back());
        break;
    default:
        // Keys the picker has no use for must reach the base class, which lets them travel on to
        // the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

void ModePicker::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The ring is drawn in paintEvent() from the focus state, so gaining or losing focus needs a
    // repaint.
    update();
}

void ModePicker::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ModePicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void ModePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(StyleColors::color(*this, Theme::panel()));
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    if (FocusRing::shown(*this)) {
        const QAbstractButton* chosen = segment(sidebar_.mode());
        // A child's geometry is already in the picker's coordinates. The segment's shape lies 2
        // inside it, so a radius of 5.5 + 2 = 7.5 keeps the ring's corners parallel to the
        // shape's.
        FocusRing::paint(painter, QRectF(chosen->geometry()), segmentRadius + inset,
                         StyleColors::color(*this, Theme::accent()));
    }
}
