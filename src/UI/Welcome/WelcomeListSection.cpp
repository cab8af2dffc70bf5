/*
 * Keeps one row widget per model row, in the model's order, and replaces them all at each model
 * reset. A row's clicks leave as signals carrying its index, so the owner acts on the model and
 * the reset that follows brings the list up to date. Focus is carried across by index, as the
 * widgets themselves do not survive.
 */
#include "UI/Welcome/WelcomeListSection.h"

#include "UI/Style/SectionTitle.h"
#include "UI/Welcome/WelcomeListRow.h"
#include "UI/WindowModel/WelcomeRowsModel.h"

#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

constexpr int headerInset = 4;
constexpr int headerGap = 8;
constexpr int rowGap = 4;

} // namespace

WelcomeListSection::WelcomeListSection(WelcomeRowsModel& rows, QWidget* parent)
    : QWidget(parent)
    , model_(rows)
    , title_(new SectionTitle(11, this))
    , list_(new QVBoxLayout)
{
    setFixedWidth(WelcomeListRow::rowWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(headerGap);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(headerInset, 0, 0, 0);
    header->addWidget(title_);
    column->addLayout(header);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(rowGap);
    column->addLayout(list_);
    connect(&model_, &QAbstractItemModel::modelReset, this, &WelcomeListSection::rebuild);
    // This first call emits rebuilt() before anyone can be connected to it, so an owner has to
    // read rows() itself once after construction.
    rebuild();
}

void WelcomeListSection::setTitle(const QString& title)
{
    title_->setTitle(title);
}

void WelcomeListSection::setForgetToolTip(const QString& toolTip)
{
    // Kept for the rows later rebuilds will make; the loop covers those already there.
    forgetToolTip_ = toolTip;
    for (WelcomeListRow* row : rows_) {
        if (row->forgetButton())
            row->forgetButton()->setToolTip(toolTip);
    }
}

void WelcomeListSection::rebuild()
{
    // Forgetting a row from the keyboard leaves the focus on the row that takes its place.
    std::optional<size_t> focused;
    // This must come before the old rows are hidden, as hiding a widget takes its focus away.
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->hasFocus() || (rows_[i]->forgetButton() && rows_[i]->forgetButton()->hasFocus()))
            focused = i;
    }
    // A row's own click (forgetting it) can bring this about: it goes once its click is over.
    for (WelcomeListRow* row : rows_) {
        list_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    const std::vector<WelcomeRowsModel::Row>& rows = model_.rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* row = new WelcomeListRow(rows[i], forgetToolTip_, this);
        // The captured index stays right for the row's life, since a reset replaces every row.
        const int index = int(i);
        connect(row, &QAbstractButton::clicked, this, [this, index] { emit activated(index); });
        connect(row, &WelcomeListRow::forgetClicked, this, [this, index] { emit forgetRequested(index); });
        list_->addWidget(row);
        rows_.push_back(row);
    }
    setVisible(!rows_.empty());
    emit rebuilt();
    // If the last of three rows was forgotten, min(2, 1) = 1 focuses the new last row.
    if (focused && !rows_.empty())
        rows_[std::min(*focused, rows_.size() - 1)]->setFocus(Qt::TabFocusReason);
    else if (focused)
        emit focusLost();
}
