// A row short of room gives way in the order its items were given, the widest first.
#include "UI/Style/YieldingRow.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A widget that would like `preferred` points and can show itself in `least`.
class Sized : public QWidget {
public:
    Sized(int preferred, int least, QWidget* parent)
        : QWidget(parent)
        , preferred_(preferred)
        , least_(least)
    {
    }
    QSize sizeHint() const override { return {preferred_, 10}; }
    QSize minimumSizeHint() const override { return {least_, 10}; }

private:
    int preferred_;
    int least_;
};

TEST(YieldingRow, ItemsGiveWayInTheirTurnTheWidestFirstAndTheGapKeepsItsMinimum)
{
    using Yield = YieldingRow::Yield;
    QWidget host;
    auto* row = new YieldingRow(&host);
    row->setSpacing(4);
    auto* fixed = new Sized(40, 5, &host);
    auto* a = new Sized(100, 20, &host);
    auto* b = new Sized(60, 10, &host);
    auto* c = new Sized(80, 30, &host);
    auto* d = new Sized(120, 20, &host);
    row->addWidget(fixed);
    row->addWidget(a, {{Yield::first, {}}});
    row->addWidget(b, {{Yield::first, {}}});
    row->addGap(10);
    row->addWidget(c, {{Yield::late, {}}});
    // Gives way early down to 70, and only last below.
    row->addWidget(d, {{Yield::early, [] { return 70; }}, {Yield::last, {}}});
    // Preferred: 40 + 100 + 60 + 10 + 80 + 120, and five spacings: 430.
    EXPECT_EQ(row->sizeHint().width(), 430);
    EXPECT_EQ(row->minimumSize().width(), 40 + 20 + 10 + 10 + 30 + 20 + 20);

    struct Case {
        int width;
        std::vector<int> widths; // fixed, a, b, c, d
        int gap;
    };
    const Case cases[] = {
        {500, {40, 100, 60, 80, 120}, 80},  // the gap takes what is left over
        {430, {40, 100, 60, 80, 120}, 10},
        {390, {40, 60, 60, 80, 120}, 10},   // the widest gives first
        {330, {40, 30, 30, 80, 120}, 10},
        {290, {40, 20, 10, 80, 110}, 10},   // both at their least, then the next turn
        {230, {40, 20, 10, 60, 70}, 10},    // down to its first stop, then the next turn
        {160, {40, 20, 10, 30, 30}, 10},    // only then below it
        {100, {40, 20, 10, 30, 20}, 10},    // too narrow for every least
    };
    for (const Case& c_ : cases) {
        row->setGeometry(QRect(0, 0, c_.width, 20));
        const std::vector<int> widths{fixed->width(), a->width(), b->width(), c->width(), d->width()};
        EXPECT_EQ(widths, c_.widths) << c_.width;
        EXPECT_EQ(c->x() - (b->x() + b->width()) - 2 * 4, c_.gap) << c_.width << ": the gap";
        EXPECT_EQ(a->x(), fixed->width() + 4) << c_.width;
    }
}

TEST(YieldingRow, AnItemMayStandCloserToTheOneBeforeItAndAHiddenOneTakesNoRoom)
{
    QWidget host;
    auto* row = new YieldingRow(&host);
    row->setSpacing(12);
    auto* first = new Sized(30, 30, &host);
    auto* hidden = new Sized(50, 50, &host);
    auto* close = new Sized(30, 30, &host);
    row->addWidget(first);
    row->addWidget(hidden);
    row->addWidget(close);
    row->setSpacingBefore(close, 8);
    hidden->hide();
    row->setGeometry(QRect(0, 0, 200, 20));
    EXPECT_EQ(close->x(), 30 + 8);
    EXPECT_EQ(row->sizeHint().width(), 30 + 8 + 30);
}

} // namespace
