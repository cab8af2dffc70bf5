#pragma once

#include <QWidget>

#include <vector>

class ButtonRow;
class CrumbButton;
class QAbstractItemModel;
class QScrollArea;

// The top bar's breadcrumbs: a short divider, then the crumbs in a row inside an area of at
// most 460 points. One crumb per row of the model (its name, and a chevron for every row but
// the first); the last is the displayed folder. A click reports the crumb's row. In less room
// than they take, the crumbs cut their names with an ellipsis, the displayed folder's last
// (CrumbFit); a row still too wide at its least scrolls sideways, without scroll bars (the
// wheel scrolls it).
class CrumbTrail : public QWidget {
    Q_OBJECT
public:
    explicit CrumbTrail(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* crumbs);
    std::vector<CrumbButton*> buttons() const;
    QScrollArea* scrollArea() const { return scroll_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The least width that still shows the displayed folder's name whole.
    int leastWidthKeepingLast() const;

    static constexpr int maximumWidth = 460;
    static constexpr int dividerHeight = 16;
    static constexpr int spacing = 3;
    static constexpr int verticalPadding = 2;
    static constexpr int dividerGap = 12;

signals:
    void clicked(int crumb);
    // The crumbs were made again (the focus chain places them).
    void rebuilt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The room the divider takes with its gap.
    int dividerRoom() const;
    // The row's width with each crumb's name `titles` wide.
    double rowWidth(const std::vector<double>& titles) const;
    std::vector<double> naturalTitles() const;
    // The room the crumbs take besides their names once some are cut.
    double cutFrames() const;
    // Cuts the crumbs' names to the area's width.
    void fitCrumbs();

    QWidget* divider_;
    QScrollArea* scroll_;
    ButtonRow* row_;
    bool keepFocus_ = false;
};
