/*
 * Lays the sidebar out as a fixed-width column and keeps its parts in step with the
 * SidebarViewModel. The constructor builds one stacked page per mode, connects the model's
 * signals, then calls refresh() and nameLists() once by hand to set the first state. After that a
 * change of the model runs refresh(), which updates header, picker and page and ends in
 * refreshContents(), while a reset of the rows runs refreshContents() alone. The order of
 * SidebarModes::allCases ties modes to pages throughout.
 */
#include "UI/Sidebar/SidebarView.h"

#include "Chart/Theme.h"
#include "UI/Sidebar/ChangesList.h"
#include "UI/Sidebar/CleanupList.h"
#include "UI/Sidebar/EmptyNote.h"
#include "UI/Sidebar/FamilyLegend.h"
#include "UI/Sidebar/InsightPage.h"
#include "UI/Sidebar/InsightRowsView.h"
#include "UI/Sidebar/ModePicker.h"
#include "UI/Sidebar/SidebarHeader.h"
#include "UI/Sidebar/SidebarRowsView.h"
#include "UI/Style/Divider.h"
#include "UI/Style/StyleColors.h"
#include "UI/WindowModel/SidebarViewModel.h"

#include <QEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double surfaceOpacity = 0.85;
constexpr EmptyNote::Look emptyFolderLook{22, 12, 6};

} // namespace

SidebarView::SidebarView(SidebarViewModel& sidebar, QWidget* parent)
    : QWidget(parent)
    , sidebar_(sidebar)
    , header_(new SidebarHeader(sidebar, this))
    , picker_(new ModePicker(sidebar, this))
    , pages_(new QStackedWidget(this))
    , contents_(new QWidget(pages_))
    , contentsList_(new SidebarRowsView(sidebar.contents(), contents_))
    , empty_(new EmptyNote(QStringLiteral("tray"), emptyFolderLook, contents_))
    , legendDivider_(new Divider(Qt::Horizontal, contents_))
    , legend_(new FamilyLegend(sidebar.legend(), contents_))
{
    setFixedWidth(fixedWidth);

    auto* contentsColumn = new QVBoxLayout(contents_);
    contentsColumn->setContentsMargins(0, 0, 0, 0);
    contentsColumn->setSpacing(0);
    // List and note both have stretch 1, but refreshContents() shows one and hides the other, and
    // a hidden widget takes no room in the layout: the visible one fills the height above the
    // legend.
    contentsColumn->addWidget(contentsList_, 1);
    contentsColumn->addWidget(empty_, 1);
    contentsColumn->addWidget(legendDivider_);
    contentsColumn->addWidget(legend_);
    // Pages go in by the order of allCases, so a mode's position there is its page's index.
    // refresh() and nameLists() both count on this; a page added elsewhere would shift them.
    for (const SidebarMode mode : SidebarModes::allCases)
        pages_->addWidget(pageOf(mode));

    auto* pickerRow = new QVBoxLayout;
    pickerRow->setContentsMargins(12, 8, 12, 8);
    pickerRow->addWidget(picker_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(new Divider(Qt::Horizontal, this));
    column->addLayout(pickerRow);
    column->addWidget(new Divider(Qt::Horizontal, this));
    column->addWidget(pages_, 1);

    connect(&sidebar, &SidebarViewModel::changed, this, &SidebarView::refresh);
    connect(&sidebar.contents(), &QAbstractItemModel::modelReset, this, &SidebarView::refreshContents);
    refresh();
    nameLists();
}

QWidget* SidebarView::pageOf(SidebarMode mode)
{
    switch (mode) {
    case SidebarMode::contents:
        return contents_;
    case SidebarMode::largest:
        return new InsightPage(sidebar_.largest(), pages_);
    case SidebarMode::cleanup:
        return new CleanupList(sidebar_.cleanup(), pages_);
    case SidebarMode::changes:
        return new ChangesList(sidebar_.changes(), pages_);
    }
    return contents_;
}

void SidebarView::nameLists()
{
    const auto& all = SidebarModes::allCases;
    for (size_t i = 0; i < all.size(); ++i) {
        // A page that is no InsightPage, such as the contents page, gives its name to
        // contentsList_.
        auto* insights = qobject_cast<InsightPage*>(pages_->widget(int(i)));
        QWidget* list = insights ? static_cast<QWidget*>(insights->list()) : contentsList_;
        list->setAccessibleName(SidebarModes::label(all[i]));
    }
}

QWidget* SidebarView::page() const
{
    return pages_->currentWidget();
}

void SidebarView::refresh()
{
    header_->refresh();
    picker_->refresh();
    const auto& all = SidebarModes::allCases;
    // The position found is the page index: the third mode of allCases gives 2, the third page
    // added.
    pages_->setCurrentIndex(int(std::find(all.begin(), all.end(), sidebar_.mode()) - all.begin()));
    refreshContents();
}

void SidebarView::refreshContents()
{
    const bool empty = sidebar_.contents().isEmpty();
    // Entering an empty folder from the list, or coming back up from one, the keyboard stays
    // on whichever of the list and the empty folder's note takes the other's place, instead
    // of moving on to the next control of the window.
    QWidget* shown = empty ? static_cast<QWidget*>(empty_) : contentsList_;
    QWidget* hidden = empty ? static_cast<QWidget*>(contentsList_) : empty_;
    // Read before anything is hidden, because Qt moves the focus on from a widget as it hides. For
    // the same reason the hidden one goes last, after its replacement is visible and has taken the
    // focus.
    const bool keepKeyboard = hidden->hasFocus();
    shown->show();
    if (keepKeyboard)
        shown->setFocus(Qt::OtherFocusReason);
    hidden->hide();
    // Set on each pass, not just once, so that a language change reaches the note through
    // refresh().
    empty_->setText(SidebarViewModel::emptyFolderText());
    const bool legend = sidebar_.showsLegend();
    legendDivider_->setVisible(legend);
    legend_->setVisible(legend);
}

void SidebarView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        refresh();
        nameLists();
    }
}

void SidebarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor surface = StyleColors::color(*this, Theme::bgElevated());
    // Scales the colour's own alpha instead of replacing it: an opaque colour ends at 0.85, one at
    // 0.5 ends at 0.425.
    surface.setAlphaF(float(surface.alphaF() * surfaceOpacity));
    painter.fillRect(rect(), surface);
    painter.fillRect(QRect(0, 0, 1, height()), StyleColors::color(*this, Theme::hairline()));
}
