/*
 * Stacks the view model's texts in a column of fixed width and draws a hairline on its left edge.
 * Every text is replaced in refresh(), which runs once at construction, then on each changed
 * signal and on a change of language, so no line keeps state of its own.
 */
#include "UI/Sidebar/SidebarPlaceholder.h"

#include "Chart/Theme.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/TextLine.h"
#include "UI/WindowModel/SidebarViewModel.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

SidebarPlaceholder::SidebarPlaceholder(SidebarViewModel& sidebar, QWidget* parent)
    : QWidget(parent)
    , sidebar_(sidebar)
    , title_(new TextLine(20, QFont::DemiBold, TextLine::Tone::text, this))
    , total_(new TextLine(19, QFont::DemiBold, TextLine::Tone::text, this))
    , figures_(new TextLine(11, QFont::Normal, TextLine::Tone::faint, this))
    , hovered_(new TextLine(12.5, QFont::Medium, TextLine::Tone::dim, this))
{
    setFixedWidth(fixedWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 16, 18);
    column->setSpacing(6);
    for (TextLine* line : {title_, total_, figures_})
        column->addWidget(line);
    column->addSpacing(18);
    column->addWidget(hovered_);
    // Takes up the spare height, which keeps the lines together at the top.
    column->addStretch(1);
    title_->setElideMode(Qt::ElideMiddle);
    hovered_->setElideMode(Qt::ElideMiddle);

    // The signal tells only of later changes; the call after it fills in the present state.
    connect(&sidebar, &SidebarViewModel::changed, this, &SidebarPlaceholder::refresh);
    refresh();
}

void SidebarPlaceholder::refresh()
{
    title_->setText(sidebar_.title());
    // The full title stays readable here when the line itself is cut.
    title_->setToolTip(PlainText::toolTip(sidebar_.title()));
    total_->setText(sidebar_.total());
    figures_->setText(sidebar_.figures());
    hovered_->setText(sidebar_.hoveredText());
}

void SidebarPlaceholder::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void SidebarPlaceholder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // One pixel wide over the full height; the column's left margin of 20 keeps the text clear of
    // it.
    painter.fillRect(QRect(0, 0, 1, height()), StyleColors::color(*this, Theme::hairline()));
}
