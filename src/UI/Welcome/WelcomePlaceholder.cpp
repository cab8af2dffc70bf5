/*
 * Stacks the title, the prompt, the folder button and the recent scans in one centred column.
 * Clicks go straight to the welcome view model, and its changed() signal, like a change of
 * language, makes refresh() fetch the texts again. The recent scans come from a model of their own
 * handed to the button row, so refresh() leaves them alone.
 */
#include "UI/Welcome/WelcomePlaceholder.h"

#include "UI/Style/ButtonRow.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/TextLine.h"
#include "UI/WindowModel/WelcomeViewModel.h"

#include <QEvent>
#include <QVBoxLayout>

WelcomePlaceholder::WelcomePlaceholder(WelcomeViewModel& welcome, QWidget* parent)
    : QWidget(parent)
    , welcome_(welcome)
    , title_(new TextLine(24, QFont::DemiBold, TextLine::Tone::text, this))
    , prompt_(new TextLine(13, QFont::Normal, TextLine::Tone::dim, this))
    , pick_(new GhostButton({}, QStringLiteral("folder.badge.plus"), this))
    , recents_(new ButtonRow(Qt::Vertical, 6, Qt::AlignHCenter, this))
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);
    // Equal stretches here and at the end share the spare height, which keeps the column in the
    // vertical middle.
    column->addStretch(1);
    for (TextLine* line : {title_, prompt_}) {
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    column->addSpacing(14);
    column->addWidget(pick_, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    column->addWidget(recents_);
    column->addStretch(1);

    recents_->setModel(&welcome.recents());
    connect(recents_, &ButtonRow::clicked, &welcome, &WelcomeViewModel::scanRecent);
    connect(pick_, &GhostButton::clicked, &welcome, &WelcomeViewModel::pick);
    connect(&welcome, &WelcomeViewModel::changed, this, &WelcomePlaceholder::refresh);
    // changed() only reports later changes, so the first texts have to be fetched here.
    refresh();
}

const std::vector<GhostButton*>& WelcomePlaceholder::recentButtons() const
{
    return recents_->buttons();
}

void WelcomePlaceholder::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void WelcomePlaceholder::refresh()
{
    title_->setText(welcome_.title());
    prompt_->setText(welcome_.prompt());
    pick_->setText(welcome_.pickText());
}
