/*
 * Builds the start page once and then keeps it in step with its view model. The constructor makes
 * the parts, wires them and stacks them in one column; from then on refresh() pulls texts, targets
 * and visibility whenever the model or the language changes. Clicks go straight from the controls
 * to the view model, so the view keeps no choice of its own. The two lists make their rows again
 * by themselves, and their signals bring the tab order and the keyboard focus back in line.
 */
#include "UI/Welcome/WelcomeView.h"

#include "UI/Style/DecorativeSunburst.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/TabChain.h"
#include "UI/Style/TextLine.h"
#include "UI/Welcome/DiskAccessCard.h"
#include "UI/Welcome/TargetCard.h"
#include "UI/Welcome/WelcomeListRow.h"
#include "UI/Welcome/WelcomeListSection.h"
#include "UI/WindowModel/WelcomeViewModel.h"

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

constexpr int ornamentSide = 120;
constexpr int ornamentGap = 4;
constexpr int headerTop = 26;
constexpr int headerSpacing = 10;
constexpr int columnSpacing = 24;
constexpr int columnBottom = 30;
constexpr int gridColumns = 4;
constexpr int gridGap = 12;

} // namespace

WelcomeView::WelcomeView(WelcomeViewModel& welcome, QWidget* parent)
    : QScrollArea(parent)
    , welcome_(welcome)
    , alive_(&welcome)
{
    auto* content = new QWidget;
    ornament_ = new DecorativeSunburst(ornamentSide, content);
    title_ = new TextLine(24, QFont::DemiBold, TextLine::Tone::text, content);
    prompt_ = new TextLine(13, QFont::Normal, TextLine::Tone::dim, content);
    for (TextLine* line : {title_, prompt_})
        line->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout;
    // Each card keeps room around its shape to grow into under the pointer.
    grid->setSpacing(gridGap - 2 * TargetCard::growRoom);
    for (int i = 0; i < WelcomeViewModel::targetCount; ++i) {
        auto* card = new TargetCard(content);
        // The view model is the connection's context, so the captured reference is not used once
        // it is gone; i is copied, as the loop goes on changing it.
        connect(card, &TargetCard::clicked, &welcome, [&welcome, i] { welcome.scanTarget(i); });
        // Filled row by row: card 5 goes to row 5 / 4 = 1, column 5 % 4 = 1.
        grid->addWidget(card, i / gridColumns, i % gridColumns);
        cards_.push_back(card);
    }
    pick_ = new GhostButton({}, QStringLiteral("folder.badge.plus"), content);
    connect(pick_, &GhostButton::clicked, &welcome, &WelcomeViewModel::pick);
    volumes_ = new WelcomeListSection(welcome.volumes(), content);
    connect(volumes_, &WelcomeListSection::activated, &welcome, &WelcomeViewModel::scanVolume);
    recents_ = new WelcomeListSection(welcome.recents(), content);
    connect(recents_, &WelcomeListSection::activated, &welcome, &WelcomeViewModel::scanRecent);
    connect(recents_, &WelcomeListSection::forgetRequested, &welcome, &WelcomeViewModel::forgetRecent);
    access_ = new DiskAccessCard(welcome, content);
    for (WelcomeListSection* section : {volumes_, recents_}) {
        connect(section, &WelcomeListSection::rebuilt, this, &WelcomeView::orderFocus);
        connect(section, &WelcomeListSection::focusLost, this, [this, section] { focusBefore(section); });
    }

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, headerTop, 0, columnBottom);
    column->setSpacing(columnSpacing);
    auto* header = new QVBoxLayout;
    header->setSpacing(headerSpacing);
    header->addWidget(ornament_, 0, Qt::AlignHCenter);
    header->addSpacing(ornamentGap);
    header->addWidget(title_);
    header->addWidget(prompt_);
    column->addLayout(header);
    column->addLayout(grid);
    column->setAlignment(grid, Qt::AlignHCenter);
    column->addWidget(pick_, 0, Qt::AlignHCenter);
    for (QWidget* block : std::initializer_list<QWidget*>{volumes_, recents_, access_})
        column->addWidget(block, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // Comes after the content has its layout: Qt does not show a content widget whose layout is
    // set later.
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Tab goes from the top bar straight to the first card; a focused control scrolls itself
    // into sight.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The window's background shows through.
    viewport()->setAutoFillBackground(false);
    // setWidget() turns this on for the content, so it has to be turned off after that call.
    content->setAutoFillBackground(false);

    connect(&welcome, &WelcomeViewModel::changed, this, &WelcomeView::refresh);
    refresh();
    orderFocus();
}

void WelcomeView::refresh()
{
    title_->setText(welcome_.title());
    prompt_->setText(welcome_.prompt());
    const std::vector<WelcomeViewModel::Target> targets = welcome_.targets();
    // Stops at the shorter list: a card without a target keeps what it showed before.
    for (size_t i = 0; i < cards_.size() && i < targets.size(); ++i)
        cards_[i]->setTarget(targets[i]);
    pick_->setText(welcome_.pickText());
    pick_->updateGeometry();
    volumes_->setTitle(welcome_.volumesTitle());
    recents_->setTitle(welcome_.recentsTitle());
    recents_->setForgetToolTip(welcome_.forgetToolTip());
    access_->refresh();
    access_->setVisible(welcome_.showsDiskAccessCard());
}

// Lists the whole chain anew instead of patching it. One volume without a forget button and one
// recent with it give, after the folder button: volume, recent, its forget button, then the access
// card's two buttons, which are listed even while that card is hidden.
void WelcomeView::orderFocus()
{
    std::vector<QWidget*> chain(cards_.begin(), cards_.end());
    chain.push_back(pick_);
    for (WelcomeListSection* section : {volumes_, recents_}) {
        for (WelcomeListRow* row : section->rows()) {
            chain.push_back(row);
            if (row->forgetButton())
                chain.push_back(row->forgetButton());
        }
    }
    chain.push_back(access_->settingsButton());
    chain.push_back(access_->revealButton());
    setTabChain(chain);
}

// The volumes fall back to the folder button; the recents to the last volume row, or to that same
// button when there are no volumes.
void WelcomeView::focusBefore(const WelcomeListSection* section)
{
    QWidget* before = pick_;
    if (section == recents_ && !volumes_->rows().empty())
        before = volumes_->rows().back();
    before->setFocus(Qt::BacktabFocusReason);
}

void WelcomeView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (alive_)
        welcome_.setShown(true);
}

void WelcomeView::hideEvent(QHideEvent* event)
{
    // welcome_ is a reference and cannot tell that its object is gone; alive_ turns null then, so
    // it is asked first.
    if (alive_)
        welcome_.setShown(false);
    QScrollArea::hideEvent(event);
}

void WelcomeView::changeEvent(QEvent* event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}
