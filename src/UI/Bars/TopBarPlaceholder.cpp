/*
 * Arranges a home button, a row of crumbs, a status line and the action buttons in a plain
 * horizontal layout, and mirrors the view model in them. refresh() sets the texts, tooltips and
 * visibility one by one from separate getters, at construction, at each changed signal and after a
 * language change. The crumbs follow their own model instead, and clicks are passed directly to
 * the view model.
 */
#include "UI/Bars/TopBarPlaceholder.h"

#include "UI/Bars/PresentationButton.h"
#include "UI/Style/ButtonRow.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/TextLine.h"
#include "UI/WindowModel/TopBarViewModel.h"

#include <QEvent>
#include <QHBoxLayout>

TopBarPlaceholder::TopBarPlaceholder(TopBarViewModel& bar, QWidget* parent)
    : BarSurface(Edge::bottom, parent)
    , bar_(bar)
    , home_(new GhostButton({}, QStringLiteral("circle.hexagongrid.fill"), this))
    , crumbs_(new ButtonRow(Qt::Horizontal, 3, {}, this))
    , status_(new TextLine(11.5, QFont::Normal, TextLine::Tone::dim, this))
    , stop_(new GhostButton({}, {}, this))
    , rescan_(new GhostButton({}, QStringLiteral("arrow.clockwise"), this))
    , search_(new GhostButton({}, QStringLiteral("magnifyingglass"), this))
    , presentation_(new PresentationButton(bar.actions(), this))
    , pick_(new GhostButton({}, QStringLiteral("folder"), this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    row->addWidget(home_);
    row->addWidget(crumbs_);
    // Takes the spare width, which keeps the crumbs on the left and the rest on the right. A
    // hidden widget takes no room in the layout, so the buttons that remain close up.
    row->addStretch(1);
    row->addWidget(status_);
    row->addWidget(stop_);
    row->addWidget(rescan_);
    row->addWidget(search_);
    row->addWidget(presentation_);
    row->addWidget(pick_);

    // The crumb row is given the view model's crumbs once and for all, which is why refresh() does
    // not touch it.
    crumbs_->setModel(&bar.crumbs());
    connect(crumbs_, &ButtonRow::clicked, &bar, &TopBarViewModel::goTo);
    connect(home_, &GhostButton::clicked, &bar, &TopBarViewModel::goHome);
    connect(stop_, &GhostButton::clicked, &bar, &TopBarViewModel::stop);
    connect(rescan_, &GhostButton::clicked, &bar, &TopBarViewModel::rescan);
    connect(search_, &GhostButton::clicked, &bar, &TopBarViewModel::toggleSearch);
    connect(pick_, &GhostButton::clicked, &bar, &TopBarViewModel::pick);
    connect(&bar, &TopBarViewModel::changed, this, &TopBarPlaceholder::refresh);
    refresh();
}

const std::vector<GhostButton*>& TopBarPlaceholder::crumbButtons() const
{
    return crumbs_->buttons();
}

void TopBarPlaceholder::changeEvent(QEvent* event)
{
    BarSurface::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void TopBarPlaceholder::refresh()
{
    home_->setText(bar_.homeText());
    home_->setEnabled(bar_.homeEnabled());
    home_->setToolTip(bar_.homeToolTip());
    // The status has no flag for being shown: its line stays in the row, and only its text
    // changes.
    status_->setText(bar_.status());
    stop_->setText(bar_.stopText());
    stop_->setVisible(bar_.stopShown());
    rescan_->setText(bar_.rescanText());
    rescan_->setVisible(bar_.rescanShown());
    // The search button gets a tooltip but no text, so it keeps the empty label it was made with.
    search_->setToolTip(bar_.searchToolTip());
    search_->setVisible(bar_.searchShown());
    presentation_->setText(bar_.presentationText());
    presentation_->setToolTip(bar_.presentationToolTip());
    presentation_->setVisible(bar_.presentationShown());
    pick_->setText(bar_.pickText());
    pick_->setProminent(bar_.pickProminent());
    // Tells the layout to ask for the size hints again, so that the row follows the new widths of
    // the labels. The search button is left out because its label does not change here.
    for (GhostButton* button : std::initializer_list<GhostButton*>{home_, stop_, rescan_, presentation_, pick_})
        button->updateGeometry();
}
