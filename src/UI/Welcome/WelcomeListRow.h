#pragma once

#include "UI/Style/DrawnButton.h"
#include "UI/WindowModel/WelcomeRowsModel.h"
#include "UI/Style/TextStyle.h"

class HoverProgress;

// One row of the welcome screen's lists, a volume or a recent scan: its symbol, its name over
// its place, its size over a note, on a rounded band that lights up under the pointer. A
// recent scan's row ends with a small button that forgets it, seen while the pointer is over
// the row or the button has the focus; its click is its own, never the row's.
class WelcomeListRow : public DrawnButton {
    Q_OBJECT
public:
    static constexpr int rowWidth = 620;

    explicit WelcomeListRow(const WelcomeRowsModel::Row& row, const QString& forgetToolTip, QWidget* parent = nullptr);

    const WelcomeRowsModel::Row& row() const { return row_; }
    // Null for a volume.
    QAbstractButton* forgetButton() const;
    double hoverProgress() const;
    // The name and the place as they fit the row, as written on one line: the name cut at
    // its end, the place in the middle.
    QString shownName() const;
    QString shownPlace() const;

    QSize sizeHint() const override;

signals:
    void forgetClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class ForgetButton;

    // Where the name and place go: between the symbol and the figures.
    QRectF textColumn() const;
    double figuresWidth() const;

    WelcomeRowsModel::Row row_;
    TextStyle nameStyle_;
    TextStyle placeStyle_;
    TextStyle sizeStyle_;
    TextStyle noteStyle_;
    HoverProgress* hover_;
    ForgetButton* forget_ = nullptr;
};
