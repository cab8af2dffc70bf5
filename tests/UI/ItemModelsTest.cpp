/*
 * Runs one typed test over two list models, ButtonListModel and WelcomeRowsModel. Small adaptors
 * give the test the same things for both: a role to read, the text expected under it and a way to
 * set the rows from names. A single model goes through the whole sequence of steps, so whether a
 * step should reset it depends on the rows the step before left.
 */
#include "UI/ModelChecks.h"
#include "UI/WindowModel/ButtonListModel.h"
#include "UI/WindowModel/WelcomeRowsModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The rows of buttons and the welcome screen's lists, set from names; each row answers a role
// made from its name (for the buttons, the name is all there is).
struct Buttons {
    using Model = ButtonListModel;
    static constexpr int role = Qt::DisplayRole;
    static QString fromName(const QString& name) { return name; }
    static void set(Model& model, const std::vector<QString>& names) { model.setNames(names); }
};

struct WelcomeRows {
    using Model = WelcomeRowsModel;
    static constexpr int role = Qt::AccessibleTextRole;
    // The suffix makes this text differ from the name, so a model that answered both roles with
    // the name would fail.
    static QString fromName(const QString& name) { return name + QStringLiteral(", 1 Go"); }
    static void set(Model& model, const std::vector<QString>& names)
    {
        std::vector<WelcomeRowsModel::Row> rows;
        for (const QString& name : names) {
            WelcomeRowsModel::Row row;
            row.symbol = QStringLiteral("drive");
            row.name = name;
            row.accessibleName = fromName(name);
            rows.push_back(row);
        }
        model.setRows(std::move(rows));
    }
};

template <typename Rows>
class RowsSetAsAWhole : public ::testing::Test {};
using RowModels = ::testing::Types<Buttons, WelcomeRows>;
TYPED_TEST_SUITE(RowsSetAsAWhole, RowModels);

TYPED_TEST(RowsSetAsAWhole, ShowTheRowsSetAndResetOnlyWhenTheyChange)
{
    // Filled, set again unchanged, changed, shortened, emptied, emptied again, filled anew.
    const struct {
        std::vector<QString> names;
        bool reset;
    } steps[] = {
        {{"Films", "Photos", "Musique"}, true},
        {{"Films", "Photos", "Musique"}, false},
        {{"Films", "Images", "Musique"}, true},
        {{"Films"}, true},
        {{}, true},
        {{}, false},
        {{"Documents", "Films"}, true},
    };
    typename TypeParam::Model model;
    watchModel(model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Each step counts its own resets: without this the second step, which expects none, would
        // still see the one from the first.
        resets.clear();
        TypeParam::set(model, steps[i].names);
        EXPECT_EQ(resets.count(), steps[i].reset ? 1 : 0) << "step " << i;
        // Stops the test on a wrong count, since the loop below indexes the names by the model's
        // rows and would read past their end.
        ASSERT_EQ(size_t(model.rowCount()), steps[i].names.size()) << "step " << i;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString& name = steps[i].names[size_t(row)];
            EXPECT_EQ(model.data(model.index(row), Qt::DisplayRole).toString(), name) << i << ", " << row;
            EXPECT_EQ(model.data(model.index(row), TypeParam::role).toString(), TypeParam::fromName(name))
                << "step " << i << ", row " << row;
        }
    }
}

} // namespace
