/*
 * Adds a wrapped footer note to the rows that InsightPage provides, as the trailer of its list.
 * The footer works out its height from the width it is given, so the layout has to ask again
 * whenever the text changes. A refresh updates the base page, then the note, which shows while
 * there are rows.
 */
#include "UI/Sidebar/CleanupList.h"

#include "Chart/Theme.h"
#include "UI/Sidebar/InsightRowsView.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/TextStyle.h"
#include "UI/WindowModel/CleanupModel.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int footerMarginX = 18;
constexpr int footerMarginBottom = 14;
constexpr int wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

// The faint note under the rows, wrapped to the page's width.
class CleanupList::Footer : public QWidget {
public:
    explicit Footer(QWidget* parent)
        : QWidget(parent)
        , style_(10.5)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void setText(const QString& text)
    {
        if (text == text_)
            return;
        text_ = text;
        setAccessibleName(text);
        // A new text may wrap to another number of lines, so the cached size is dropped as well as
        // the drawing.
        updateGeometry();
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The box is far taller than a note needs, so the width alone decides the wrapping. At a
        // width of 236 the text wraps within 200; if it takes 26, the footer is 26 + 14 = 40 high.
        // paintEvent uses the same width and flags, or the text could outgrow this height.
        const QRectF box = style_.boundingRect(QRectF(0, 0, width - 2 * footerMarginX, 1e6), wrap, text_);
        return int(std::ceil(box.height())) + footerMarginBottom;
    }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(StyleColors::color(*this, Theme::textFaint()));
        style_.draw(painter, QRectF(footerMarginX, 0, width() - 2 * footerMarginX, height()), wrap, text_);
    }

private:
    TextStyle style_;
    QString text_;
};

CleanupList::CleanupList(CleanupModel& suggestions, QWidget* parent)
    : InsightPage(suggestions, parent)
    , suggestions_(suggestions)
    , footer_(new Footer(this))
{
    // The footer follows the last row, inside the scroll.
    list()->setTrailer(footer_);
    CleanupList::refresh();
}

QWidget* CleanupList::footer() const
{
    return footer_;
}

void CleanupList::refresh()
{
    InsightPage::refresh();
    footer_->setText(suggestions_.footer());
    footer_->setVisible(!rows_.isEmpty());
}
