#pragma once

#include <QAbstractItemModelTester>

// Qt's own model checks watch `model` for as long as it lives: a row count, a parent, an index
// or a signal that disagrees with the rows stops the test at once, with what was wrong.
inline void watchModel(QAbstractItemModel& model)
{
    new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal, &model);
}
