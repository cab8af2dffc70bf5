/*
 * Keeps one widget for each kind of item and shows those that the view model lists. On a changed
 * signal or a language change, refresh() reads the list, hides the widgets of unlisted kinds and
 * passes each listed item to show(), which finds its widget through control(). The constructor
 * fixes the places from left to right, so the order of the list does not move anything. Clicks go
 * straight to the view model, and the Tab order is rebuilt apart from all this, whenever the crumb
 * trail has been rebuilt.
 */
#include "UI/Bars/TopBar.h"

#include "Chart/Theme.h"
#include "UI/Bars/BusyIndicator.h"
#include "UI/Bars/CrumbButton.h"
#include "UI/Bars/CrumbTrail.h"
#include "UI/Bars/HomeButton.h"
#include "UI/Bars/PresentationButton.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/SymbolView.h"
#include "UI/Style/TabChain.h"
#include "UI/Style/TextLine.h"
#include "UI/Style/YieldingRow.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>

namespace {

using Kind = TopBarItem::Kind;

constexpr double figuresSize = 11.5;
constexpr double noteSize = 11;
constexpr int noteSymbolGap = 4;

// Set only when it changes: the figures' tick comes 15 times a second.
void showAccessibleName(QWidget& widget, const QString& name)
{
    if (widget.accessibleName() != name)
        widget.setAccessibleName(name);
}

} // namespace

TopBar::TopBar(TopBarViewModel& bar, QWidget* parent)
    : BarSurface(Edge::bottom, parent)
    , bar_(bar)
    , home_(new HomeButton(this))
    , crumbs_(new CrumbTrail(this))
    , progress_(new BusyIndicator(this))
    , figures_(new TextLine(figuresSize, QFont::Normal, TextLine::Tone::dim, this))
    , stop_(new GhostButton({}, {}, this))
    , summary_(new TextLine(noteSize, QFont::Normal, TextLine::Tone::faint, this))
    , deniedNote_(new QWidget(this))
    , deniedText_(new TextLine(noteSize, QFont::Normal, TextLine::Tone::faint, deniedNote_))
    , deniedButton_(new GhostButton({}, QStringLiteral("lock.fill"), this))
    , rescan_(new GhostButton({}, QStringLiteral("arrow.clockwise"), this))
    , search_(new GhostButton({}, QStringLiteral("magnifyingglass"), this))
    , presentation_(new PresentationButton(bar.actions(), this))
    , pick_(new GhostButton({}, QStringLiteral("folder"), this))
{
    auto* note = new QHBoxLayout(deniedNote_);
    note->setContentsMargins(0, 0, 0, 0);
    note->setSpacing(noteSymbolGap);
    note->addWidget(new SymbolView(QStringLiteral("lock.fill"), noteSize, Theme::textFaint(), deniedNote_));
    note->addWidget(deniedText_);

    // Short of room, the status texts give way first, then the crumbs before the displayed
    // folder's, then the buttons' labels, and the displayed folder's name last.
    using Yield = YieldingRow::Yield;
    auto* row = new YieldingRow(this);
    // The left margin is 16 - 4 = 12 because the home button keeps 4 for its focus ring; the logo
    // thus starts 16 from the edge of the bar.
    row->setContentsMargins(horizontalPadding - HomeButton::leadingRoom, verticalPadding, horizontalPadding,
                            verticalPadding);
    row->setSpacing(spacing);
    // Adds a widget that gives way in a single step, with no least width named for it.
    const auto yielding = [row](QWidget* widget, Yield when) { row->addWidget(widget, {{when, {}}}); };
    row->addWidget(home_);
    // The trail gives way twice: early, down to the width that still keeps its last crumb, and
    // below that only as the last resort. The width is a function because it changes with the
    // crumbs.
    row->addWidget(crumbs_, {{Yield::early, [this] { return crumbs_->leastWidthKeepingLast(); }}, {Yield::last, {}}});
    row->addGap(minimumGap);
    row->addWidget(progress_);
    yielding(figures_, Yield::first);
    yielding(stop_, Yield::late);
    yielding(summary_, Yield::first);
    yielding(deniedNote_, Yield::first);
    yielding(deniedButton_, Yield::late);
    yielding(rescan_, Yield::late);
    row->addWidget(search_);
    yielding(presentation_, Yield::late);
    yielding(pick_, Yield::late);
    // With 8 instead of 12 before them, the figures and the stop button stand closer to the
    // progress indicator, as one group.
    row->setSpacingBefore(figures_, scanningSpacing);
    row->setSpacingBefore(stop_, scanningSpacing);

    crumbs_->setModel(&bar.crumbs());
    connect(crumbs_, &CrumbTrail::clicked, &bar, &TopBarViewModel::goTo);
    connect(crumbs_, &CrumbTrail::rebuilt, this, &TopBar::orderTabs);
    connect(home_, &DrawnButton::clicked, &bar, &TopBarViewModel::goHome);
    connect(stop_, &DrawnButton::clicked, &bar, &TopBarViewModel::stop);
    connect(deniedButton_, &DrawnButton::clicked, &bar, &TopBarViewModel::openDiskAccessSettings);
    connect(rescan_, &DrawnButton::clicked, &bar, &TopBarViewModel::rescan);
    connect(search_, &DrawnButton::clicked, &bar, &TopBarViewModel::toggleSearch);
    connect(pick_, &DrawnButton::clicked, &bar, &TopBarViewModel::pick);
    connect(&bar, &TopBarViewModel::changed, this, &TopBar::refresh);
    refresh();
    // Called once by hand because rebuilt is connected after setModel(), so a rebuild during that
    // call would not have reached orderTabs().
    orderTabs();
}

std::vector<CrumbButton*> TopBar::crumbButtons() const
{
    return crumbs_->buttons();
}

QWidget* TopBar::control(Kind kind) const
{
    switch (kind) {
    case Kind::home:
        return home_;
    case Kind::crumbs:
        return crumbs_;
    case Kind::progress:
        return progress_;
    case Kind::figures:
        return figures_;
    case Kind::stop:
        return stop_;
    case Kind::summary:
        return summary_;
    case Kind::deniedNote:
        return deniedNote_;
    case Kind::deniedButton:
        return deniedButton_;
    case Kind::rescan:
        return rescan_;
    case Kind::search:
        return search_;
    case Kind::presentation:
        return presentation_;
    // Leaves the switch for the return below, so that the function ends with a value on every
    // path. With no default label, a compiler that warns about unhandled enumerators can point out
    // a kind added without its widget.
    case Kind::pick:
        break;
    }
    return pick_;
}

void TopBar::changeEvent(QEvent* event)
{
    BarSurface::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void TopBar::refresh()
{
    const std::vector<TopBarItem> items = bar_.items();
    // Walks the kinds by number, which relies on pick being the last enumerator and on the values
    // running from 0 without holes. A kind added after pick would not be hidden here.
    for (int k = 0; k <= int(Kind::pick); ++k) {
        const auto kind = Kind(k);
        const bool listed =
            std::any_of(items.begin(), items.end(), [kind](const TopBarItem& item) { return item.kind == kind; });
        // Only unlisted widgets are hidden, rather than all of them before the listed ones are
        // shown again: a button that stays listed keeps the keyboard focus, which hiding would
        // take from it.
        if (!listed)
            control(kind)->hide();
    }
    // Should a kind be listed twice, the later item overwrites the earlier, since both lead to the
    // same widget.
    for (const TopBarItem& item : items)
        show(item);
}

void TopBar::show(const TopBarItem& item)
{
    QWidget* widget = control(item.kind);
    // The home button and the ghost buttons share the base DrawnButton, so one branch serves them.
    // The note about unreadable folders is a plain QWidget, told by its pointer, and its text goes
    // to the line inside it. A widget that matches no branch still gets the tooltip, the name and
    // the visibility below.
    if (auto* button = qobject_cast<DrawnButton*>(widget)) {
        button->setText(item.text);
        button->setEnabled(item.enabled);
    } else if (auto* line = qobject_cast<TextLine*>(widget)) {
        line->setText(item.text);
    } else if (widget == deniedNote_) {
        deniedText_->setText(item.text);
    }
    // The home button is not a GhostButton, so the cast gives null and the test stops there. For
    // the others, the look is set only when it differs.
    if (auto* ghost = qobject_cast<GhostButton*>(widget); ghost && ghost->isProminent() != item.prominent)
        ghost->setProminent(item.prominent);
    PlainText::setToolTip(*widget, item.toolTip);
    showAccessibleName(*widget, item.accessibleName);
    widget->show();
}

// Builds the whole chain anew, since rebuilt crumbs have to be put back between the home button
// and the stop button. Hidden buttons can stay in it, as Qt passes over them when Tab is pressed;
// refresh() therefore need not call this.
void TopBar::orderTabs()
{
    std::vector<QWidget*> chain{home_};
    for (CrumbButton* crumb : crumbs_->buttons())
        chain.push_back(crumb);
    // Must follow the order in which the constructor adds these buttons to the row.
    for (QWidget* control : std::initializer_list<QWidget*>{stop_, deniedButton_, rescan_, search_, presentation_, pick_})
        chain.push_back(control);
    setTabChain(chain);
}
