/*
 * Shows the search as a plain line edit over a QListView fed by the view model's results. Edits
 * and choices go to the view model, and its changed signal brings refresh(), which sets the texts,
 * shows either the list or the note, and fits the panel's height. Escape is caught by an event
 * filter on the field and the list, and the frame is painted by hand.
 */
#include "UI/Search/SearchPlaceholder.h"

#include "Chart/Theme.h"
#include "Desktop/Symbols.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/TextLine.h"
#include "UI/Style/UiFont.h"
#include "UI/WindowModel/SearchPanelViewModel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double cornerRadius = 12;
// Used for painting alone: the layout sizes the row from its margins and widgets, so a change to
// those has to be matched here to keep the glass and the divider in place.
constexpr int fieldRowHeight = 44;
constexpr int maxListHeight = 340;

} // namespace

SearchPlaceholder::SearchPlaceholder(SearchPanelViewModel& search, QWidget* parent)
    : QWidget(parent)
    , search_(search)
    , field_(new QLineEdit(this))
    , close_(new GhostButton({}, {}, this))
    , list_(new QListView(this))
    , empty_(new TextLine(11.5, QFont::Normal, TextLine::Tone::faint, this))
{
    setFixedWidth(panelWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 0, 1, 1);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    // Room on the left for the magnifying glass, painted by the panel.
    row->setContentsMargins(14 + 12 + 8, 10, 14, 10);
    row->setSpacing(8);
    field_->setFrame(false);
    field_->setFont(uiFont(13));
    field_->setClearButtonEnabled(true);
    row->addWidget(field_, 1);
    row->addWidget(close_);
    column->addLayout(row);
    // The view does not take ownership of the model, which has to outlive it.
    list_->setModel(&search.results());
    list_->setFrameShape(QFrame::NoFrame);
    list_->setFont(uiFont(12.5));
    // Lets the view measure one row for all; refresh() counts on the same when it multiplies the
    // first row's height.
    list_->setUniformItemSizes(true);
    list_->setTextElideMode(Qt::ElideMiddle);
    column->addWidget(list_);
    empty_->setContentsMargins(14, 12, 14, 12);
    column->addWidget(empty_);

    field_->installEventFilter(this);
    list_->installEventFilter(this);
    connect(field_, &QLineEdit::textEdited, &search, &SearchPanelViewModel::setQuery);
    // returnPressed carries no row, so Return stands for the first one.
    connect(field_, &QLineEdit::returnPressed, &search, [&search] { search.reveal(0); });
    connect(list_, &QListView::clicked, &search, [&search](const QModelIndex& index) { search.reveal(index.row()); });
    connect(list_, &QListView::activated, &search, [&search](const QModelIndex& index) { search.reveal(index.row()); });
    connect(close_, &GhostButton::clicked, &search, &SearchPanelViewModel::close);
    connect(&search, &SearchPanelViewModel::changed, this, &SearchPlaceholder::refresh);
    refresh();
}

void SearchPlaceholder::refresh()
{
    // Leaves the field alone when it already holds the query, as after typing, so that the cursor
    // keeps its place.
    if (field_->text() != search_.query())
        field_->setText(search_.query());
    field_->setPlaceholderText(search_.placeholder());
    close_->setText(search_.closeText());
    empty_->setText(search_.noResultText());

    const bool searching = search_.isSearching();
    const int hits = search_.results().rowCount();
    list_->setVisible(searching && hits > 0);
    empty_->setVisible(searching && hits == 0);
    if (hits > 0) {
        // sizeHintForRow() can return -1, so the height is held to at least 1. With rows of 20, 5
        // hits give 5 * 20 + 16 = 116, while 30 would give 616 and are cut to 340, the rest being
        // reached by scrolling.
        const int rowHeight = std::max(list_->sizeHintForRow(0), 1);
        list_->setFixedHeight(std::min(hits * rowHeight + 16, maxListHeight));
    }
    adjustSize();
}

void SearchPlaceholder::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

bool SearchPlaceholder::eventFilter(QObject* watched, QEvent* event)
{
    // The window's shortcuts leave Escape to the focused field or list: it closes the panel.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Consumed here, so the key does not travel on to the parents once the panel has been
        // asked to close.
        search_.close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchPlaceholder::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Taken on each show, so that typing can start without a click.
    field_->setFocus(Qt::OtherFocusReason);
}

void SearchPlaceholder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(shape, cornerRadius, cornerRadius);
    painter.fillPath(outline, StyleColors::color(*this, Theme::bgElevated()));
    painter.setPen(QPen(StyleColors::color(*this, Theme::stroke()), 1));
    painter.drawPath(outline);
    // Centred in the 44-point row: (44 - 12) / 2 puts the top at 16. Its 14 + 12, plus a gap of 8,
    // is the row's left margin of 34.
    Symbols::paint(painter, QStringLiteral("magnifyingglass"), QRectF(14, (fieldRowHeight - 12) / 2.0, 12, 12),
                   StyleColors::color(*this, Theme::textFaint()));
    if (list_->isVisible() || empty_->isVisible())
        painter.fillRect(QRectF(1, fieldRowHeight, panelWidth - 2, 1), StyleColors::color(*this, Theme::hairline()));
}
