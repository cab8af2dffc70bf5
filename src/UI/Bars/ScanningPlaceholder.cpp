/*
 * Stacks a title, the current folder, one line of figures and a stop button in a centred column,
 * with texts pulled from the view model. refresh() sets the four texts at construction, at each
 * changed signal and after a language change, while the stop button calls the view model directly.
 */
#include "UI/Bars/ScanningPlaceholder.h"

#include "UI/Style/GhostButton.h"
#include "UI/Style/TextLine.h"
#include "UI/WindowModel/ScanningPanelViewModel.h"

#include <QEvent>
#include <QVBoxLayout>

ScanningPlaceholder::ScanningPlaceholder(ScanningPanelViewModel& panel, QWidget* parent)
    : QWidget(parent)
    , panel_(panel)
    , title_(new TextLine(17, QFont::DemiBold, TextLine::Tone::text, this))
    , current_(new TextLine(11.5, QFont::Normal, TextLine::Tone::faint, this))
    , figures_(new TextLine(16, QFont::DemiBold, TextLine::Tone::text, this))
    , stop_(new GhostButton({}, {}, this))
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(20);
    column->addStretch(1);
    for (TextLine* line : {title_, current_, figures_}) {
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    current_->setElideMode(Qt::ElideMiddle);
    current_->setMaximumWidth(420);
    // The folder's line is capped at 420 pixels, so the layout has to centre the widget itself;
    // the alignment set in the loop only centres the text inside it.
    column->setAlignment(current_, Qt::AlignHCenter);
    column->addWidget(stop_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(stop_, &GhostButton::clicked, &panel, &ScanningPanelViewModel::stop);
    connect(&panel, &ScanningPanelViewModel::changed, this, &ScanningPlaceholder::refresh);
    // Needed for the first texts, since the signal reports only what changes later.
    refresh();
}

void ScanningPlaceholder::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void ScanningPlaceholder::refresh()
{
    title_->setText(panel_.title());
    current_->setText(panel_.currentFolder());
    figures_->setText(panel_.figures());
    stop_->setText(panel_.stopText());
}
