/*
 * Lays out a title, an explanation and two buttons as child widgets, and paints the rounded band,
 * its border and the lock symbol itself behind them. The constructor connects both buttons
 * straight to the welcome view model, then colours and fills the children; refresh() asks the view
 * model for every text again. The explanation's colour is stored in the label's palette, so it has
 * to be set again when the palette changes, while the painted parts look up their colours at each
 * paint.
 */
#include "UI/Welcome/DiskAccessCard.h"

#include "Chart/Theme.h"
#include "Desktop/Symbols.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/TextLine.h"
#include "UI/Style/UiFont.h"
#include "UI/WindowModel/WelcomeViewModel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int cardWidth = 620;
// Above the card, beyond the screen's own spacing.
constexpr int marginAbove = 4;
constexpr int inset = 14;
constexpr int spacing = 12;
constexpr double cornerRadius = 12;
constexpr int symbolSize = 16;
constexpr int symbolDrop = 1;

} // namespace

DiskAccessCard::DiskAccessCard(WelcomeViewModel& welcome, QWidget* parent)
    : QWidget(parent)
    , welcome_(welcome)
    , title_(new TextLine(13, QFont::DemiBold, TextLine::Tone::text, this))
    , explanation_(new QLabel(this))
    , settings_(new GhostButton({}, QStringLiteral("arrow.up.forward.app"), this))
    , reveal_(new GhostButton({}, QStringLiteral("app.badge"), this))
{
    setFixedWidth(cardWidth);
    explanation_->setTextFormat(Qt::PlainText);
    explanation_->setWordWrap(true);
    explanation_->setFont(uiFont(11.5));
    settings_->setProminent(true);

    // The left margin comes to 14 + 16 + 12 = 42 and the top one to 4 + 14 = 18. paintEvent()
    // places the symbol with the same constants, so the two must change together.
    auto* row = new QHBoxLayout(this);
    // The symbol is painted in the room the left margin keeps for it.
    row->setContentsMargins(inset + symbolSize + spacing, marginAbove + inset, inset, inset);
    auto* column = new QVBoxLayout;
    column->setSpacing(5);
    column->addWidget(title_);
    column->addWidget(explanation_);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 3, 0, 0);
    buttons->setSpacing(8);
    buttons->addWidget(settings_);
    buttons->addWidget(reveal_);
    buttons->addStretch();
    column->addLayout(buttons);
    row->addLayout(column);

    connect(settings_, &GhostButton::clicked, &welcome, &WelcomeViewModel::openDiskAccessSettings);
    connect(reveal_, &GhostButton::clicked, &welcome, &WelcomeViewModel::revealApplication);
    colourExplanation();
    refresh();
}

void DiskAccessCard::refresh()
{
    const WelcomeViewModel::DiskAccessTexts texts = welcome_.diskAccessTexts();
    title_->setText(texts.title);
    explanation_->setText(texts.explanation);
    settings_->setText(texts.openSettings);
    reveal_->setText(texts.reveal);
    reveal_->setToolTip(texts.revealToolTip);
    // A text in another language can be wider or narrower, so the layout is told to ask for the
    // buttons' sizes again.
    for (GhostButton* button : {settings_, reveal_})
        button->updateGeometry();
}

void DiskAccessCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The new palette goes to the label and not to this card, so the handler does not set itself
    // off again.
    if (event->type() == QEvent::PaletteChange)
        colourExplanation();
}

void DiskAccessCard::colourExplanation()
{
    // Starting from the label's own palette keeps its other colour roles as they are.
    QPalette palette = explanation_->palette();
    palette.setColor(QPalette::WindowText, StyleColors::color(*this, Theme::textDim()));
    explanation_->setPalette(palette);
}

void DiskAccessCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0, marginAbove, 0, 0);
    QColor fill = StyleColors::color(*this, Theme::panel());
    fill.setAlphaF(0.65f);
    QColor border = StyleColors::color(*this, Theme::accent());
    border.setAlphaF(0.3f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(card, cornerRadius, cornerRadius);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    // A pen of width 1 is centred on its path, so the half pixel inset keeps the whole stroke
    // inside the fill, and the radius shrinks with it from 12 to 11.5.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
    Symbols::paint(painter, QStringLiteral("lock.shield"),
                   QRectF(card.left() + inset, card.top() + inset + symbolDrop, symbolSize, symbolSize),
                   StyleColors::color(*this, Theme::accent()));
}
