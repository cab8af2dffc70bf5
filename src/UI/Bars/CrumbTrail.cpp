#include "UI/Bars/CrumbTrail.h"

#include "UI/Bars/CrumbButton.h"
#include "UI/Bars/CrumbFit.h"
#include "UI/Style/ButtonRow.h"
#include "UI/Style/Divider.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

CrumbTrail::CrumbTrail(QWidget* parent)
    : QWidget(parent)
    , divider_(new Divider(Qt::Vertical, this))
    , scroll_(new QScrollArea(this))
    , row_(new ButtonRow(Qt::Horizontal, spacing, Qt::AlignVCenter, [this](const QModelIndex& crumb, QWidget* parent) {
        const bool last = crumb.row() + 1 == crumb.model()->rowCount();
        auto* button = new CrumbButton(crumb.data(Qt::DisplayRole).toString(), crumb.row() > 0, last, parent);
        button->installEventFilter(this);
        return button;
    }))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(dividerGap);
    divider_->setFixedHeight(dividerHeight);
    layout->addWidget(divider_, 0, Qt::AlignVCenter);
    layout->addWidget(scroll_, 1);

    row_->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    scroll_->setWidget(row_);
    // The bar's surface shows through.
    row_->setAutoFillBackground(false);
    row_->layout()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    scroll_->setWidgetResizable(true);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(row_, &ButtonRow::clicked, this, [this](int crumb) {
        // Pressed from the keyboard, the crumbs made anew keep the keyboard: it lands on the
        // displayed folder's crumb, not on whatever follows the crumb that went.
        keepFocus_ = row_->isAncestorOf(QApplication::focusWidget());
        emit clicked(crumb);
        keepFocus_ = false;
    });
    connect(row_, &ButtonRow::rebuilt, this, [this] {
        fitCrumbs();
        scroll_->setFixedHeight(row_->sizeHint().height());
        updateGeometry();
        emit rebuilt();
        if (keepFocus_ && !row_->buttons().empty())
            row_->buttons().back()->setFocus(Qt::TabFocusReason);
    });
}

void CrumbTrail::setModel(QAbstractItemModel* crumbs)
{
    row_->setModel(crumbs);
}

std::vector<CrumbButton*> CrumbTrail::buttons() const
{
    std::vector<CrumbButton*> crumbs;
    for (DrawnButton* button : row_->buttons())
        crumbs.push_back(static_cast<CrumbButton*>(button));
    return crumbs;
}

int CrumbTrail::dividerRoom() const
{
    return divider_->width() + dividerGap;
}

double CrumbTrail::rowWidth(const std::vector<double>& titles) const
{
    const std::vector<CrumbButton*> crumbs = buttons();
    double width = crumbs.empty() ? 0 : spacing * double(crumbs.size() - 1);
    for (size_t i = 0; i < crumbs.size(); ++i)
        width += std::ceil(crumbs[i]->frameWidth() + titles[i]);
    return width;
}

std::vector<double> CrumbTrail::naturalTitles() const
{
    std::vector<double> titles;
    for (const CrumbButton* crumb : buttons())
        titles.push_back(crumb->titleWidth());
    return titles;
}

QSize CrumbTrail::sizeHint() const
{
    const int row = int(std::ceil(rowWidth(naturalTitles())));
    return {dividerRoom() + std::min(row, maximumWidth), row_->sizeHint().height()};
}

QSize CrumbTrail::minimumSizeHint() const
{
    // Squeezed by a narrow window, the crumbs keep room for the displayed folder's at its
    // least; a longer row scrolls.
    const std::vector<CrumbButton*> crumbs = buttons();
    const int last = crumbs.empty() ? 0 : crumbs.back()->minimumSizeHint().width();
    return {dividerRoom() + std::min(last, maximumWidth), row_->sizeHint().height()};
}

int CrumbTrail::leastWidthKeepingLast() const
{
    const std::vector<CrumbButton*> crumbs = buttons();
    if (crumbs.empty())
        return minimumSizeHint().width();
    // What fitCrumbs needs to leave the last crumb whole.
    double width = cutFrames();
    for (size_t i = 0; i < crumbs.size(); ++i)
        width += i + 1 < crumbs.size() ? crumbs[i]->leastTitleWidth() : crumbs[i]->titleWidth();
    return dividerRoom() + std::min(int(std::ceil(width)), maximumWidth);
}

double CrumbTrail::cutFrames() const
{
    const std::vector<CrumbButton*> crumbs = buttons();
    // Each crumb is a whole number of points wide: a point of each is kept for that.
    double frames = crumbs.empty() ? 0 : spacing * double(crumbs.size() - 1);
    for (const CrumbButton* crumb : crumbs)
        frames += crumb->frameWidth() + 1;
    return frames;
}

bool CrumbTrail::eventFilter(QObject* watched, QEvent* event)
{
    // A crumb that Tab reaches scrolls into view.
    if (event->type() == QEvent::FocusIn && watched != scroll_->viewport())
        scroll_->ensureWidgetVisible(static_cast<QWidget*>(watched), 0, 0);
    // A plain wheel turns into a sideways scroll: the area has no other way to go.
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        const int steps = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        QScrollBar* bar = scroll_->horizontalScrollBar();
        bar->setValue(bar->value() - steps * bar->singleStep() / 40);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CrumbTrail::resizeEvent(QResizeEvent*)
{
    fitCrumbs();
}

void CrumbTrail::fitCrumbs()
{
    const std::vector<CrumbButton*> crumbs = buttons();
    if (crumbs.empty())
        return;
    const double available = std::min(width(), dividerRoom() + maximumWidth) - dividerRoom();
    std::vector<double> widths = naturalTitles();
    if (rowWidth(widths) > available) {
        std::vector<CrumbFit::Title> titles;
        for (size_t i = 0; i < crumbs.size(); ++i)
            titles.push_back({widths[i], crumbs[i]->leastTitleWidth()});
        widths = CrumbFit::widths(titles, available - cutFrames());
    }
    for (size_t i = 0; i < crumbs.size(); ++i)
        crumbs[i]->setFixedWidth(int(std::ceil(crumbs[i]->frameWidth() + widths[i])));
    // Placed at once: a crumb must never lie over its neighbour, not even until the next turn.
    row_->layout()->activate();
}
