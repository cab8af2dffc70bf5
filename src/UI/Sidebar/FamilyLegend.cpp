/*
 * Shows the families as a list under a title line with a button that shows them all again. Clicks
 * and keys change nothing here directly: they call the model, whose highlightChanged or reset
 * signal leads to refresh, which brings the button, the list's height and the empty text up to
 * date. The list never scrolls, so its height has to be set to fit its rows whenever their number
 * changes.
 */
#include "UI/Sidebar/FamilyLegend.h"

#include "Chart/Theme.h"
#include "UI/Sidebar/FamilyRowDelegate.h"
#include "UI/Style/DrawnButton.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/SectionTitle.h"
#include "UI/Style/TextLine.h"
#include "UI/Style/TextStyle.h"
#include "UI/WindowModel/FamilyLegendModel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double titleSize = 10;

// A button that is only its words, in the accent colour.
class AccentTextButton : public DrawnButton {
public:
    explicit AccentTextButton(QWidget* parent)
        : DrawnButton(parent)
        , style_(titleSize, QFont::Medium)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // Each measure is rounded up before the padding is added, so the words are not cut: a text
        // 41.3 wide gives 42 + 4 = 46.
        return {int(std::ceil(style_.width(text()))) + 2 * padding, int(std::ceil(style_.height())) + 2 * padding};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor accent = StyleColors::color(*this, Theme::accent());
        painter.setPen(isDown() ? accent.lighter(130) : accent);
        style_.draw(painter, rect(), Qt::AlignCenter, text());
        if (showsFocusRing())
            FocusRing::paint(painter, QRectF(rect()), 4, accent);
    }

private:
    static constexpr int padding = 2;
    TextStyle style_;
};

// The families' rows: a click, Return or Space highlights a family or shows them all again.
class FamilyList : public QListView {
public:
    explicit FamilyList(FamilyLegendModel& legend, QWidget* parent)
        : QListView(parent)
        , legend_(legend)
    {
        setModel(&legend);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        viewport()->setCursor(Qt::PointingHandCursor);
    }

    bool showsFocusOn(int row) const
    {
        // The ring needs the focus and a sign that the keyboard is in use, either from FocusRing
        // or from a key pressed here since the last click.
        return hasFocus() && (FocusRing::shown(*this) || keysUsed_) && currentIndex().row() == row;
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        keysUsed_ = false;
        // The press only notes its row, and another button notes -1. The base class is not called,
        // so the current row stays put until the release.
        pressed_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()).row() : -1;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const int row = indexAt(event->position().toPoint()).row();
        // A family toggles only if the button goes down and up on the same row: pressing on row 1
        // and releasing on row 2 does nothing. Taking pressed_ resets it, so a release cannot
        // count twice.
        if (event->button() == Qt::LeftButton && row >= 0 && row == std::exchange(pressed_, -1)) {
            setCurrentIndex(legend_.index(row));
            legend_.toggle(row);
        }
    }

    // A double click is two clicks.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    // Left empty so that dragging over the rows does not start the view's own handling of moves.
    void mouseMoveEvent(QMouseEvent*) override {}

    void keyPressEvent(QKeyEvent* event) override
    {
        keysUsed_ = true;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            legend_.toggle(currentIndex().row());
            return;
        }
        QListView::keyPressEvent(event);
        // The ring may have moved from one row to another, so the whole small list is redrawn.
        viewport()->update();
    }

private:
    FamilyLegendModel& legend_;
    int pressed_ = -1;
    // The keys moved through the rows since the last click: the focus ring shows.
    bool keysUsed_ = false;
};

} // namespace

// The delegate learns about the focus through a callback and needs no knowledge of FamilyList,
// which is private to this code. The downcast holds because list_ is created as a FamilyList just
// before. The callback reads list_ when it is called, not when the delegate is made.
FamilyLegend::FamilyLegend(FamilyLegendModel& legend, QWidget* parent)
    : QWidget(parent)
    , legend_(legend)
    , title_(new SectionTitle(titleSize, this))
    , showAll_(new AccentTextButton(this))
    , list_(new FamilyList(legend, this))
    , delegate_(new FamilyRowDelegate(
          [this](int row) { return static_cast<const FamilyList*>(list_)->showsFocusOn(row); }, this))
    , empty_(new TextLine(11, QFont::Normal, TextLine::Tone::faint, this))
{
    list_->setItemDelegate(delegate_);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(6);
    titleLine->addWidget(title_);
    titleLine->addStretch(1);
    titleLine->addWidget(showAll_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 14);
    column->setSpacing(FamilyRowDelegate::spacing);
    column->addLayout(titleLine);
    column->addWidget(list_);
    column->addWidget(empty_);

    connect(showAll_, &QAbstractButton::clicked, &legend, &FamilyLegendModel::showAll);
    connect(&legend, &FamilyLegendModel::highlightChanged, this, &FamilyLegend::refresh);
    connect(&legend, &QAbstractItemModel::modelReset, this, &FamilyLegend::refresh);
    // The first fill, since the model may already have rows and sends no signal for them.
    refresh();
}

void FamilyLegend::refresh()
{
    title_->setTitle(FamilyLegendModel::title());
    PlainText::setToolTip(*title_, FamilyLegendModel::titleToolTip());
    static_cast<DrawnButton*>(showAll_)->setText(FamilyLegendModel::showAllText());
    showAll_->setVisible(legend_.hasHighlight());
    // The title line keeps its height whether the button shows or not.
    title_->setMinimumHeight(showAll_->sizeHint().height());
    const int rows = legend_.rowCount();
    list_->setVisible(rows > 0);
    // The spacing lies between rows, so one is taken off after the last. With a row height of 18
    // and a spacing of 4, three rows take 3 * 22 - 4 = 62. No rows would give a negative height,
    // hence the separate 0.
    list_->setFixedHeight(rows > 0 ? rows * (delegate_->rowHeight() + FamilyRowDelegate::spacing) -
                                         FamilyRowDelegate::spacing
                                   : 0);
    empty_->setText(FamilyLegendModel::emptyText());
    empty_->setVisible(rows == 0);
    list_->viewport()->update();
}

void FamilyLegend::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The title, tooltip, button and empty text are copies made by refresh, so a change of
    // language has to fetch them again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}
