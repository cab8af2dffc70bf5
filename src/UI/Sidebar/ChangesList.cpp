/*
 * Puts a summary widget and a divider over the rows that InsightPage provides, and keeps them in
 * step with the model. Each refresh lets the base page update first, then shows or hides both
 * widgets together, depending on whether the model has a comparison. The summary keeps its own
 * copy of the texts and colours, so it paints without asking the model.
 */
#include "UI/Sidebar/ChangesList.h"

#include "Chart/Theme.h"
#include "Desktop/Symbols.h"
#include "UI/Style/Divider.h"
#include "UI/Style/RowText.h"
#include "UI/Style/StyleColors.h"
#include "UI/WindowModel/ChangesModel.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double marginX = 16;
constexpr double marginY = 12;
constexpr double lineSpacing = 3;
constexpr double symbolSize = 11;
constexpr double symbolSpacing = 6;

} // namespace

// The two lines over the rows: the symbol and the change of the total, then the previous
// scan's date and total.
class ChangesList::Summary : public QWidget {
public:
    explicit Summary(QWidget* parent)
        : QWidget(parent)
        , headline_(12.5, QFont::Medium)
        , detail_(10.5)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The height is fixed from the fonts and matches the positions in paintEvent. With a
        // headline 15 high and a detail 13 high it is 24 + 15 + 3 + 13 = 55, and the lines are
        // centred at 19.5 and 36.5.
        setFixedHeight(int(std::ceil(2 * marginY + std::max(headline_.height(), symbolSize) + lineSpacing +
                                     detail_.height())));
    }

    void present(const ChangesModel::Summary& summary)
    {
        summary_ = summary;
        setAccessibleName(summary.headline);
        setAccessibleDescription(summary.detail);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double room = width() - 2 * marginX;
        const double first = marginY + std::max(headline_.height(), symbolSize) / 2;
        Symbols::paint(painter, summary_.symbol, QRectF(marginX, first - symbolSize / 2, symbolSize, symbolSize),
                       StyleColors::color(*this, summary_.symbolColor));
        // The headline starts at 16 + 11 + 6 = 33, after the symbol, but ends at the same right
        // margin as the detail. In a width of 300, room is 268 and the headline gets 16 + 268 - 33
        // = 251.
        const double textLeft = marginX + symbolSize + symbolSpacing;
        headline_.draw(painter, textLeft, first,
                       headline_.fitted(summary_.headline, marginX + room - textLeft, Qt::ElideRight).text,
                       StyleColors::color(*this, Theme::text()));
        const double second = first + std::max(headline_.height(), symbolSize) / 2 + lineSpacing + detail_.height() / 2;
        detail_.draw(painter, marginX, second, detail_.fitted(summary_.detail, room, Qt::ElideRight).text,
                     StyleColors::color(*this, Theme::textFaint()));
    }

private:
    RowText headline_;
    RowText detail_;
    ChangesModel::Summary summary_;
};

ChangesList::ChangesList(ChangesModel& changes, QWidget* parent)
    : InsightPage(changes, parent)
    , changes_(changes)
    , summary_(new Summary(this))
    , divider_(new Divider(Qt::Horizontal, this))
{
    column()->insertWidget(0, summary_);
    column()->insertWidget(1, divider_);
    // The base constructor cannot reach this override, so the first refresh is made here, once
    // summary_ and divider_ exist. The qualified name shows that no further override is called.
    ChangesList::refresh();
}

QWidget* ChangesList::summary() const
{
    return summary_;
}

void ChangesList::refresh()
{
    InsightPage::refresh();
    const bool compared = changes_.hasComparison();
    summary_->setVisible(compared);
    divider_->setVisible(compared);
    // Without a comparison the summary is hidden and keeps its last content.
    if (compared)
        summary_->present(changes_.summary());
}
