#pragma once

#include "UI/Sidebar/InsightPage.h"

class ChangesModel;

// The page of the changes since the previous scan: how the total moved and when the previous
// scan was made, a hairline, then a row per changed item or the note that nothing changed; with
// no previous scan, only the note that this is the first.
class ChangesList : public InsightPage {
    Q_OBJECT
public:
    explicit ChangesList(ChangesModel& changes, QWidget* parent = nullptr);

    QWidget* summary() const;

protected:
    void refresh() override;

private:
    class Summary;

    ChangesModel& changes_;
    Summary* summary_;
    QWidget* divider_;
};
