/*
 * Shows either the rows of an insight list or its empty note, switching whenever the model reports
 * a change. Both widgets sit in one column with the same stretch, so the visible one takes the
 * room.
 */
#include "UI/Sidebar/InsightPage.h"

#include "UI/Sidebar/EmptyNote.h"
#include "UI/Sidebar/InsightRowsView.h"
#include "UI/WindowModel/InsightListModel.h"

#include <QVBoxLayout>

namespace {

constexpr EmptyNote::Look insightNoteLook{20, 11.5, 8};

} // namespace

InsightPage::InsightPage(InsightListModel& rows, QWidget* parent)
    : QWidget(parent)
    , rows_(rows)
    , column_(new QVBoxLayout(this))
    , list_(new InsightRowsView(rows, this))
    , empty_(new EmptyNote(rows.emptySymbol(), insightNoteLook, this))
{
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(list_, 1);
    column_->addWidget(empty_, 1);
    connect(&rows, &InsightListModel::changed, this, &InsightPage::refresh);
    // Virtual calls do not reach a derived class from here, so a page that overrides refresh must
    // run its own once its parts exist.
    InsightPage::refresh();
}

void InsightPage::refresh()
{
    const bool empty = rows_.isEmpty();
    list_->setVisible(!empty);
    empty_->setSymbol(rows_.emptySymbol());
    empty_->setText(rows_.emptyText());
    empty_->setVisible(empty);
}
