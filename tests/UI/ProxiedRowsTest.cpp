#include "Model/DisplaySettings.h"
#include "Support/PreservedSettings.h"
#include "UI/PictureDifference.h"
#include "UI/Sidebar/FamilyRowDelegate.h"
#include "UI/Style/PlainText.h"
#include "UI/WindowModel/FamilyLegendModel.h"

#include <QHelpEvent>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The rows of the model behind it, last first.
class ReversedRows : public QSortFilterProxyModel {
protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        return left.row() > right.row();
    }
};

// A plain list that draws `rows` with the legend's delegate.
std::unique_ptr<QListView> legendList(QAbstractItemModel& rows)
{
    auto list = std::make_unique<QListView>();
    list->setItemDelegate(new FamilyRowDelegate([](int) { return false; }, list.get()));
    list->setModel(&rows);
    list->resize(320, 400);
    list->show();
    return list;
}

// A delegate draws and explains the row its index stands for, whatever model the index comes
// from: through a proxy that turns the legend's rows around, each row looks and reads as the
// legend's own row it stands for.
TEST(ProxiedRows, TheLegendsRowsDrawAndExplainTheFamilyTheyStandForThroughAProxy)
{
    PreservedSettings preserved;
    DisplaySettings::shared().setHighlighted(FileCategory::image);
    FamilyLegendModel legend;
    CategoryBreakdown breakdown;
    breakdown.totals[size_t(FileCategory::video)] = 5'000'000;
    breakdown.totals[size_t(FileCategory::image)] = 3'000'000;
    breakdown.totals[size_t(FileCategory::document)] = 2'000'000;
    breakdown.totals[size_t(FileCategory::audio)] = 1'000'000;
    legend.show(breakdown, 3);
    ReversedRows reversed;
    reversed.setSourceModel(&legend);
    reversed.sort(0);
    ASSERT_EQ(reversed.rowCount(), 4);

    const auto direct = legendList(legend);
    const auto proxied = legendList(reversed);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(direct.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(proxied.get()));
    const QImage directPicture = direct->viewport()->grab().toImage();
    const QImage proxiedPicture = proxied->viewport()->grab().toImage();
    for (int row = 0; row < reversed.rowCount(); ++row) {
        const int source = reversed.mapToSource(reversed.index(row, 0)).row();
        ASSERT_EQ(source, legend.rowCount() - 1 - row);
        SCOPED_TRACE(legend.row(source).label.toStdString());
        const QRect shown = proxied->visualRect(reversed.index(row, 0));
        const QRect own = direct->visualRect(legend.index(source));
        // The last row has no gap under it: compare the part both rows have. Drawn at another
        // height, a bar's rounded end may blend a shade apart.
        const QSize drawn(shown.width(), std::min(shown.height(), own.height()));
        EXPECT_LE(largestDifference(proxiedPicture.copy(QRect(shown.topLeft(), drawn)),
                             directPicture.copy(QRect(own.topLeft(), drawn))),
                  8);

        QHelpEvent help(QEvent::ToolTip, shown.center(), proxied->viewport()->mapToGlobal(shown.center()));
        QCoreApplication::sendEvent(proxied->viewport(), &help);
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), PlainText::toolTip(legend.toolTipLines(source)));
        QToolTip::hideText();
    }
}

} // namespace
