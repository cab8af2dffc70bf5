/*
 * Shows the view model's texts in a single row that serves both with and without a selection. The
 * constructor lays out the four lines, and refresh() pulls their texts then, at each changed
 * signal and after a language change.
 */
#include "UI/Bars/DetailBarPlaceholder.h"

#include "UI/Style/TextLine.h"
#include "UI/WindowModel/DetailBarViewModel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

DetailBarPlaceholder::DetailBarPlaceholder(DetailBarViewModel& bar, QWidget* parent)
    : BarSurface(Edge::top, parent)
    , bar_(bar)
    , name_(new TextLine(12.5, QFont::Medium, TextLine::Tone::text, this))
    , place_(new TextLine(10.5, QFont::Normal, TextLine::Tone::faint, this))
    , figures_(new TextLine(12.5, QFont::DemiBold, TextLine::Tone::text, this))
    , volume_(new TextLine(11, QFont::Normal, TextLine::Tone::faint, this))
{
    setFixedHeight(fixedHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 9, 16, 9);
    row->setSpacing(12);
    auto* item = new QVBoxLayout;
    item->setSpacing(1);
    item->addWidget(name_);
    item->addWidget(place_);
    // The stretch of 1 gives the spare width to the name and place, which pushes the figures and
    // the volume to the right edge.
    row->addLayout(item, 1);
    row->addWidget(figures_);
    row->addWidget(volume_);
    place_->setElideMode(Qt::ElideMiddle);
    connect(&bar, &DetailBarViewModel::changed, this, &DetailBarPlaceholder::refresh);
    refresh();
}

void DetailBarPlaceholder::changeEvent(QEvent* event)
{
    BarSurface::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void DetailBarPlaceholder::refresh()
{
    name_->setText(bar_.name());
    // Only the place depends on the selection here; the other three texts are taken as the view
    // model gives them in either state.
    place_->setVisible(bar_.hasSelection());
    place_->setText(bar_.place());
    figures_->setText(bar_.figures());
    volume_->setText(bar_.volume());
}
