/*
 * Binds a field, its buttons and a list of hits to the search's view model. Typing and clicks go
 * to the view model, whose changed signal leads back to refresh(), the one place that writes texts
 * and visibility into the widgets. Keys take three routes: event() keeps Return and Escape from
 * the window's shortcuts, eventFilter() sends Down from the field into the hits, and
 * keyPressEvent() closes on Escape. The background, border, magnifying glass and divider are
 * painted by the panel itself, under its children.
 */
#include "UI/Search/SearchPanel.h"

#include "Chart/Theme.h"
#include "Desktop/Symbols.h"
#include "UI/Search/SearchResultList.h"
#include "UI/Style/DrawnButton.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/OverlayShadow.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/TabChain.h"
#include "UI/Style/TextLine.h"
#include "UI/Style/TextStyle.h"
#include "UI/Style/UiFont.h"
#include "UI/WindowModel/SearchPanelViewModel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr double cornerRadius = 12;
constexpr OverlayShadow::Look shadowLook{cornerRadius, {20, 0.5}, 8};
constexpr int glassSize = 12;
constexpr double clearSymbolSize = 11;

// True when no modifier is held. The keypad flag is ignored because the keypad's Enter carries it,
// and on macOS the arrow keys too.
bool isBare(const QKeyEvent& key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// The borderless button that empties the field: its symbol alone, faint.
class SearchPanel::ClearButton : public DrawnButton {
public:
    explicit ClearButton(QWidget* parent)
        : DrawnButton(parent)
    {
        // Leaves 3 points around the symbol: 11 + 6 makes a box of 17, and paintEvent gets its
        // inset back as (17 - 11) / 2 = 3.
        setFixedSize(int(clearSymbolSize) + 6, int(clearSymbolSize) + 6);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown())
            painter.setOpacity(0.7);
        const QRectF box(QPointF(0, 0), QSizeF(size()));
        const double inset = (box.width() - clearSymbolSize) / 2;
        Symbols::paint(painter, QStringLiteral("xmark.circle.fill"), box.adjusted(inset, inset, -inset, -inset),
                       StyleColors::color(*this, Theme::textFaint()));
        if (showsFocusRing())
            FocusRing::paint(painter, box, box.width() / 2, StyleColors::color(*this, Theme::accent()));
    }
};

SearchPanel::SearchPanel(SearchPanelViewModel& search, QWidget* parent)
    : QWidget(parent)
    , search_(search)
    , glass_(new QWidget(this))
    , field_(new QLineEdit(this))
    , clear_(new ClearButton(this))
    , close_(new GhostButton({}, {}, this))
    , list_(new SearchResultList(search.results(), this))
    , empty_(new TextLine(11.5, QFont::Normal, TextLine::Tone::faint, this))
{
    setFixedWidth(panelWidth);
    auto* column = new QVBoxLayout(this);
    // The border is drawn inside the panel's edge.
    column->setContentsMargins(1, 0, 1, 1);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    // The column's margin already takes 1 point, so 13 more puts the content 14 from the panel's
    // edge.
    row->setContentsMargins(14 - 1, 10, 14 - 1, 10);
    row->setSpacing(8);
    // An empty widget that holds the place of the magnifying glass in the row; paintEvent draws
    // the symbol at its geometry.
    glass_->setFixedSize(glassSize, glassSize);
    glass_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glass_);
    field_->setFrame(false);
    field_->setFont(uiFont(13));
    // Plain: no background of its own over the panel's.
    QPalette plain = field_->palette();
    plain.setColor(QPalette::Base, Qt::transparent);
    field_->setPalette(plain);
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    row->addWidget(field_, 1);
    row->addWidget(clear_);
    close_->setLabelStyle(TextStyle(11.5));
    row->addWidget(close_);
    column->addLayout(row);
    // Room for the divider under the field's row.
    column->addSpacing(1);
    column->addWidget(list_);
    empty_->setContentsMargins(14 - 1, 12, 14 - 1, 12);
    column->addWidget(empty_);
    // The panel takes the keyboard as it comes on screen: typing goes into the field.
    setFocusProxy(field_);
    setTabChain(std::array<QWidget*, 4>{field_, clear_, close_, list_});

    // A sibling of the panel, owned by the panel's parent, which must therefore be given at
    // construction: the shadow takes its parent once.
    new OverlayShadow(*this, shadowLook);

    field_->installEventFilter(this);
    // textEdited, unlike textChanged, is not emitted by setText, so the text that refresh() writes
    // does not come back as a new query.
    connect(field_, &QLineEdit::textEdited, &search, &SearchPanelViewModel::setQuery);
    connect(field_, &QLineEdit::returnPressed, &search, &SearchPanelViewModel::submit);
    connect(clear_, &QAbstractButton::clicked, this, &SearchPanel::clearQuery);
    connect(close_, &QAbstractButton::clicked, &search, &SearchPanelViewModel::close);
    connect(list_, &SearchResultList::chosen, &search, &SearchPanelViewModel::reveal);
    connect(list_, &SearchResultList::leftAtTop, this, [this] { field_->setFocus(Qt::BacktabFocusReason); });
    connect(&search, &SearchPanelViewModel::changed, this, &SearchPanel::refresh);
    // The buttons and the note were made without text: this first call fills them and hides what
    // does not apply yet.
    refresh();
}

void SearchPanel::refresh()
{
    // Setting the same text again would move the cursor to the end and drop the undo history, in
    // the middle of typing.
    if (field_->text() != search_.query())
        field_->setText(search_.query());
    field_->setPlaceholderText(search_.placeholder());
    field_->setAccessibleName(search_.placeholder());
    PlainText::setToolTip(*clear_, search_.clearToolTip());
    clear_->setAccessibleName(search_.clearToolTip());
    clear_->setVisible(search_.showsClear());
    close_->setText(search_.closeText());
    empty_->setText(search_.noResultText());
    list_->setAccessibleName(search_.resultsName());

    const bool searching = search_.isSearching();
    const bool hits = search_.hasResults();
    // The list and the note exclude each other, and both are hidden while the view model is not
    // searching.
    list_->setVisible(searching && hits);
    empty_->setVisible(searching && !hits);
    if (hits)
        list_->setFixedHeight(search_.resultsHeight());
    // The panel takes the height of what is now visible. The explicit update() redraws the divider
    // even when the size stays the same.
    adjustSize();
    update();
}

void SearchPanel::clearQuery()
{
    search_.clear();
    // Typing goes on at once.
    field_->setFocus(Qt::OtherFocusReason);
}

int SearchPanel::fieldRowBottom() const
{
    // QRect::bottom() is the last row inside the rectangle, hence the 1; the 10 is the row's lower
    // margin. A field at 10 with a height of 24 has its bottom at 33, which gives 44.
    return field_->geometry().bottom() + 1 + 10;
}

bool SearchPanel::event(QEvent* event)
{
    // Return and Escape belong to the panel while it has the keyboard: the window's shortcuts
    // (enter the selection, go up a level) must not act as well.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isBare(*key) && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Accepting the override makes Qt deliver the key as an ordinary press instead of
            // matching it against shortcuts, so it can still reach the field or keyPressEvent().
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void SearchPanel::keyPressEvent(QKeyEvent* event)
{
    // A press that the focused child ignores climbs to its parent, so this one test serves the
    // field, the buttons and the list.
    if (event->key() == Qt::Key_Escape) {
        search_.close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Down in the field goes into the hits.
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // With the list hidden, Down stays with the field. When the list takes it, returning true
        // keeps the field from handling it as well.
        if (isBare(*key) && key->key() == Qt::Key_Down && list_->isVisible()) {
            list_->enterFromAbove();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void SearchPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF edge(QPointF(0, 0), QSizeF(size()));
    QPainterPath shape;
    shape.addRoundedRect(edge, cornerRadius, cornerRadius);
    painter.fillPath(shape, StyleColors::color(*this, Theme::bgElevated()));
    // A 1-point line inside the edge.
    painter.setPen(QPen(StyleColors::color(*this, Theme::stroke()), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a point of inset centres the 1-point pen so that it covers the outermost point and is
    // not clipped; the radius shrinks by the same half, from 12 to 11.5, to stay concentric.
    painter.drawRoundedRect(edge.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
    Symbols::paint(painter, QStringLiteral("magnifyingglass"), QRectF(glass_->geometry()),
                   StyleColors::color(*this, Theme::textFaint()));
    // The divider is drawn when there is something below it to set apart.
    if (list_->isVisible() || empty_->isVisible())
        painter.fillRect(QRectF(1, fieldRowBottom(), width() - 2, 1), StyleColors::color(*this, Theme::hairline()));
}
