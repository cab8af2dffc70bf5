#pragma once

#include "UI/Sidebar/InsightPage.h"

class CleanupModel;

// The cleanup suggestions' page: the rows, and after the last one, scrolling with them, the note
// that nothing is deleted from here; or the note that nothing known can be recovered.
class CleanupList : public InsightPage {
    Q_OBJECT
public:
    explicit CleanupList(CleanupModel& suggestions, QWidget* parent = nullptr);

    QWidget* footer() const;

protected:
    void refresh() override;

private:
    class Footer;

    CleanupModel& suggestions_;
    Footer* footer_;
};
