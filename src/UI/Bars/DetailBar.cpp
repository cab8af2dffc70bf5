/*
 * Fills a bar of fixed height from its view model, using two stacked rows of which one is current:
 * the selected item with up to three buttons, or a usage hint with the volume's figures. The
 * constructor builds the widgets once; later updates change only their contents, their visibility
 * and the current row. The view model's changed signal and a language change both lead to
 * refresh(), which picks the row by hasSelection() and pulls that row's values anew. A click goes
 * back to the view model as the command stored for that button at the last fill.
 */
#include "UI/Bars/DetailBar.h"

#include "Chart/Theme.h"
#include "UI/Bars/SymbolView.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/TextLine.h"
#include "UI/Style/YieldingRow.h"

#include <QEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr double nameSize = 12.5;
constexpr double placeSize = 10.5;
constexpr double countSize = 11;
constexpr double hintSize = 11.5;
constexpr double hintSymbolSize = 12;
constexpr double volumeSize = 11;

// Installs the layout on the row given, so both rows share the same margins. In a bar 46 high, 46
// - 2 * 9 = 28 remain for the content, which leaves room for the icon's 26.
YieldingRow* barRow(QWidget* row)
{
    auto* layout = new YieldingRow(row);
    layout->setContentsMargins(DetailBar::horizontalPadding, DetailBar::verticalPadding, DetailBar::horizontalPadding,
                               DetailBar::verticalPadding);
    layout->setSpacing(DetailBar::spacing);
    return layout;
}

} // namespace

DetailBar::DetailBar(DetailBarViewModel& bar, QWidget* parent)
    : BarSurface(Edge::top, parent)
    , bar_(bar)
    , rows_(new QStackedLayout(this))
    , selection_(new QWidget(this))
    , icon_(new QLabel(selection_))
    , name_(new TextLine(nameSize, QFont::Medium, TextLine::Tone::text, selection_))
    , place_(new TextLine(placeSize, QFont::Normal, TextLine::Tone::faint, selection_))
    , size_(new TextLine(nameSize, QFont::DemiBold, TextLine::Tone::text, selection_))
    , fileCount_(new TextLine(countSize, QFont::Normal, TextLine::Tone::faint, selection_))
    , hint_(new QWidget(this))
    , hintSymbol_(new SymbolView({}, hintSymbolSize, Theme::textFaint(), hint_))
    , hintText_(new TextLine(hintSize, QFont::Normal, TextLine::Tone::faint, hint_))
    , volume_(new TextLine(volumeSize, QFont::Normal, TextLine::Tone::faint, hint_))
{
    setFixedHeight(fixedHeight);

    // Short of room, the place gives way first (down to the name's width), then the buttons'
    // labels, then the file count, and the name last.
    using Yield = YieldingRow::Yield;
    YieldingRow* selection = barRow(selection_);
    icon_->setFixedSize(iconSide, iconSide);
    selection->addWidget(icon_);
    auto* item = new QVBoxLayout;
    item->setSpacing(1);
    item->addWidget(name_);
    item->addWidget(place_);
    place_->setElideMode(Qt::ElideMiddle);
    // Name and place shrink as one column in two steps: first down to the name's own width, so a
    // longer place is cut while the name stays whole, then below it as the last resort. The width
    // is given as a function because the name changes with the selection.
    selection->addLayout(item, {{Yield::first, [this] { return name_->sizeHint().width(); }}, {Yield::last, {}}});
    selection->addWidget(size_);
    // The size stands 12 + 6 = 18 from the name's column instead of the usual 12.
    selection->setSpacingBefore(size_, spacing + sizeLeadingRoom);
    selection->addWidget(fileCount_, {{Yield::late, {}}});
    selection->addGap(minimumGap);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = new GhostButton({}, {}, selection_);
        selection->addWidget(buttons_[i], {{Yield::early, {}}});
        connect(buttons_[i], &GhostButton::clicked, this, [this, i] {
            // The command is looked up by index at the moment of the click, since the same button
            // serves different commands as the selection changes. The test keeps the index inside
            // commands_, which is empty until a selection has been shown and can hold fewer than
            // three entries.
            if (i < commands_.size())
                bar_.click(commands_[i]);
        });
    }

    // The usage hint gives way before the volume's figures.
    YieldingRow* hint = barRow(hint_);
    hint->addWidget(hintSymbol_);
    hint->addWidget(hintText_, {{Yield::first, {}}});
    hint->addGap(0);
    hint->addWidget(volume_, {{Yield::last, {}}});

    rows_->addWidget(selection_);
    rows_->addWidget(hint_);
    connect(&bar, &DetailBarViewModel::changed, this, &DetailBar::refresh);
    // The signal tells only of later changes, so the first state has to be pulled here.
    refresh();
}

void DetailBar::changeEvent(QEvent* event)
{
    BarSurface::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void DetailBar::refresh()
{
    if (bar_.hasSelection())
        showSelection();
    else
        showHint();
}

void DetailBar::showSelection()
{
    // The size is in logical pixels and the screen's ratio is passed along: at a ratio of 2, an
    // icon of 26 by 26 is asked for at 52 by 52 device pixels.
    icon_->setPixmap(bar_.icon().pixmap(QSize(iconSide, iconSide), devicePixelRatioF()));
    name_->setText(bar_.name());
    place_->setText(bar_.place());
    // The place is cut in the middle: the whole path shows over the name and the place.
    PlainText::setToolTip(*name_, bar_.placeToolTip());
    PlainText::setToolTip(*place_, bar_.placeToolTip());
    size_->setText(bar_.size());
    size_->setVisible(!bar_.size().isEmpty());
    fileCount_->setText(bar_.fileCount());
    fileCount_->setVisible(!bar_.fileCount().isEmpty());
    const std::vector<DetailBarButton> shown = bar_.buttons();
    // Rebuilt in step with the buttons, so that commands_[i] belongs to buttons_[i]. With two
    // entries in shown, buttons 0 and 1 are filled and get a command, and button 2 is hidden;
    // entries past the third would not be shown.
    commands_.clear();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        GhostButton* button = buttons_[i];
        button->setVisible(i < shown.size());
        if (i >= shown.size())
            continue;
        button->setText(shown[i].text);
        button->setSymbol(shown[i].symbol);
        button->setEnabled(shown[i].enabled);
        commands_.push_back(shown[i].command);
    }
    // A stacked layout in its default mode shows only the current widget, so this also hides the
    // hint row.
    rows_->setCurrentWidget(selection_);
}

// The selection row and commands_ keep their last contents meanwhile; showSelection() fills them
// again before that row comes back.
void DetailBar::showHint()
{
    hintSymbol_->setSymbol(bar_.hintSymbol());
    hintText_->setText(bar_.hint());
    volume_->setText(bar_.volume());
    PlainText::setToolTip(*volume_, bar_.volumeToolTip());
    volume_->setVisible(!bar_.volume().isEmpty());
    rows_->setCurrentWidget(hint_);
}
