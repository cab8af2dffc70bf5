/*
 * Lays out an ornament, two title lines, four figures and a stop button in a centred column, and
 * keeps their texts in step with the view model. The widgets are made once in the constructor;
 * refresh() then only sets texts, at construction, at each changed signal and after a language
 * change. The stop button's click goes straight to the view model.
 */
#include "UI/Bars/ScanningPanel.h"

#include "UI/Style/DecorativeSunburst.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/TextLine.h"
#include "UI/WindowModel/ScanningPanelViewModel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr double titleSize = 17;
constexpr double folderSize = 11.5;
constexpr double valueSize = 16;
constexpr double labelSize = 10.5;

} // namespace

ScanningPanel::ScanningPanel(ScanningPanelViewModel& panel, QWidget* parent)
    : QWidget(parent)
    , panel_(panel)
    , ornament_(new DecorativeSunburst(ornamentSide, this))
    , title_(new TextLine(titleSize, QFont::DemiBold, TextLine::Tone::text, this))
    , current_(new TextLine(folderSize, QFont::Normal, TextLine::Tone::faint, this))
    , stop_(new GhostButton({}, {}, this))
{
    auto* titles = new QVBoxLayout;
    titles->setSpacing(titleSpacing);
    title_->setAlignment(Qt::AlignCenter);
    current_->setAlignment(Qt::AlignCenter);
    current_->setElideMode(Qt::ElideMiddle);
    // A long folder is cut in the middle at 420 pixels, so it does not widen the column as the
    // scan moves from folder to folder.
    current_->setMaximumWidth(currentFolderWidth);
    titles->addWidget(title_, 0, Qt::AlignHCenter);
    titles->addWidget(current_, 0, Qt::AlignHCenter);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(figureSpacing);
    for (size_t i = 0; i < values_.size(); ++i) {
        values_[i] = new TextLine(valueSize, QFont::DemiBold, TextLine::Tone::text, this);
        labels_[i] = new TextLine(labelSize, QFont::Normal, TextLine::Tone::faint, this);
        auto* figure = new QVBoxLayout;
        figure->setSpacing(figureLineSpacing);
        for (TextLine* line : {values_[i], labels_[i]}) {
            line->setAlignment(Qt::AlignCenter);
            // Numbers that fit in 76 pixels leave the width of their column alone, so the
            // neighbouring figures do not shift as digits are added. The row is thus at least 4 *
            // 76 + 3 * 26 = 382 wide.
            line->setMinimumWidth(figureMinimumWidth);
            figure->addWidget(line);
        }
        figures->addLayout(figure);
    }

    auto* column = new QVBoxLayout(this);
    column->setSpacing(spacing);
    // This stretch and the equal one at the end share the spare height, which centres the content
    // vertically.
    column->addStretch(1);
    column->addWidget(ornament_, 0, Qt::AlignHCenter);
    column->addLayout(titles);
    column->addLayout(figures);
    // Without an alignment the row of figures would be spread over the full width of the panel.
    column->setAlignment(figures, Qt::AlignHCenter);
    column->addWidget(stop_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(stop_, &GhostButton::clicked, &panel, &ScanningPanelViewModel::stop);
    connect(&panel, &ScanningPanelViewModel::changed, this, &ScanningPanel::refresh);
    refresh();
}

void ScanningPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void ScanningPanel::refresh()
{
    title_->setText(panel_.title());
    current_->setText(panel_.currentFolder());
    const auto figures = panel_.figures();
    // The loop runs by the size of figures(), which must not exceed the four pairs of lines made
    // in the constructor.
    for (size_t i = 0; i < figures.size(); ++i) {
        values_[i]->setText(figures[i].value);
        labels_[i]->setText(figures[i].label);
    }
    stop_->setText(panel_.stopText());
}
