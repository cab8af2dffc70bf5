/*
 * Plays short sequences of mouse events on a real, shown list and compares the rows its press and
 * click hooks received with the rows expected. Each case is a list of steps, and a step is either
 * one mouse action or a reset of the model's rows. RecordingList stores the hook calls in order,
 * so both unwanted and missing calls show. A separate test checks that pressing a row removes the
 * keyboard's focus ring.
 */
#include "Support/CaseName.h"
#include "UI/Style/OneClickRowList.h"

#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

constexpr int rowHeight = 30;

class FixedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A fixed size keeps the rows' geometry independent of the font, so the list's height can be
    // worked out from rowHeight.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {200, rowHeight}; }
};

// Records what reached the list's two hooks.
class RecordingList : public OneClickRowList {
public:
    explicit RecordingList(QStringListModel& rows)
        : OneClickRowList(rows, RowMenus::none, nullptr)
    {
        // A view doesn't take ownership of its delegate; giving it the list as parent is what
        // deletes it.
        setItemDelegate(new FixedRows(this));
    }

    void useKeys() { setKeysUsed(true); }

    std::vector<int> pressed;
    std::vector<int> clicked;

protected:
    void rowPressed(int row) override { pressed.push_back(row); }
    void rowClicked(int row) override { clicked.push_back(row); }
};

// One mouse event in a case's sequence, or new rows when it has none.
struct Step {
    std::optional<QTest::MouseAction> mouse;
    int row = 0;
    // In the list's side margin, level with the row: no row's.
    bool inMargin = false;
    Qt::MouseButton button = Qt::LeftButton;
};

struct ClickCase {
    const char* what;
    std::vector<Step> steps;
    std::vector<int> pressed;
    std::vector<int> clicked;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClickCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.what;
}

constexpr auto press = QTest::MousePress;
constexpr auto release = QTest::MouseRelease;
constexpr auto click = QTest::MouseClick;
constexpr auto doubleClick = QTest::MouseDClick;
// With no mouse action set, play() takes its other branch and ignores the remaining fields.
const Step newRows{};

class OneClickRowListTest : public ::testing::TestWithParam<ClickCase> {
protected:
    void SetUp() override
    {
        list.resize(240, 6 * rowHeight);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        // Five rows of 30 take 150 of the 180 points of height, which leaves 30 for margins and
        // gaps. If the last row were out of view, events aimed at it would miss it.
        ASSERT_EQ(list.rowAt(list.rowRect(4).center()), 4) << "every row in view";
    }

    QPoint pointOf(const Step& step) const
    {
        const QRect shape = list.rowRect(step.row);
        return step.inMargin ? QPoint(RowListView::listMargin / 2, shape.center().y()) : shape.center();
    }

    void play(const Step& step)
    {
        // Setting the same strings again still resets the model. Row 1 then reads as before, yet a
        // press made before the reset must not become a click after it.
        if (step.mouse)
            QTest::mouseEvent(*step.mouse, list.viewport(), step.button, {}, pointOf(step));
        else
            rows.setStringList(rows.stringList());
    }

    // Declared before the list, which refers to it, so that it is built first and destroyed last.
    QStringListModel rows{{"a", "b", "c", "d", "e"}};
    RecordingList list{rows};
};

TEST_P(OneClickRowListTest, ActsOnARowOnlyWhenTheLeftButtonWentDownAndUpOnIt)
{
    for (const Step& step : GetParam().steps)
        play(step);
    EXPECT_EQ(list.pressed, GetParam().pressed);
    EXPECT_EQ(list.clicked, GetParam().clicked);
}

// The two expected lists differ where a press has no matching release: pressing row 0 and
// releasing on row 2 gives {0} and {}. A `click` step is a press and a release together, so two of
// them on rows 1 and 3 give {1, 3} twice, while two on row 1 count once.
INSTANTIATE_TEST_SUITE_P(
    Sequences, OneClickRowListTest,
    ::testing::Values(
        ClickCase{"a click on a row", {{press, 1}, {release, 1}}, {1}, {1}},
        ClickCase{"pressed on one row and released on another", {{press, 0}, {release, 2}}, {0}, {}},
        ClickCase{"pressed in the margin", {{press, 1, true}, {release, 1}}, {}, {}},
        ClickCase{"released in the margin", {{press, 1}, {release, 1, true}}, {1}, {}},
        ClickCase{"the right button", {{press, 1, false, Qt::RightButton}, {release, 1, false, Qt::RightButton}},
                  {},
                  {}},
        ClickCase{"a release with nothing pressed", {{release, 1}}, {}, {}},
        ClickCase{"new rows between the press and the release", {{press, 1}, newRows, {release, 1}}, {1}, {}},
        ClickCase{"a click after a press released elsewhere",
                  {{press, 0}, {release, 2}, {press, 3}, {release, 3}},
                  {0, 3},
                  {3}},
        // The second press of a double click reaches the list as a double click.
        ClickCase{"a double click after a press released elsewhere",
                  {{press, 0}, {release, 2}, {doubleClick, 1}, {release, 1}},
                  {0, 1},
                  {1}},
        // The click acted: the rest of the double click goes nowhere, on this list as on any.
        ClickCase{"a double click on a row", {{click, 1}, {doubleClick, 1}, {release, 1}}, {1}, {1}},
        ClickCase{"two quick clicks on one row", {{click, 1}, {click, 1}}, {1}, {1}},
        ClickCase{"two quick clicks on rows apart", {{click, 1}, {click, 3}}, {1, 3}, {1, 3}}),
    [](const auto& info) { return caseName(info.param.what); });

TEST(OneClickRowList, APressOnARowTakesTheKeyboardsRingAway)
{
    QStringListModel rows{{"a", "b", "c"}};
    RecordingList list{rows};
    list.resize(240, 4 * rowHeight);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus();
    list.setCurrentIndex(rows.index(0));
    list.useKeys();
    // Makes sure the ring is there to begin with; otherwise the check after the press would pass
    // without proving anything.
    ASSERT_TRUE(list.showsFocusOn(0));
    // The press lands on row 2, away from the ring on row 0, and the check comes before the
    // release: the press alone must remove the ring.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, list.rowRect(2).center());
    EXPECT_FALSE(list.showsFocusOn(0));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.rowRect(2).center());
}

} // namespace
