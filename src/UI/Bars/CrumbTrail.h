#pragma once

#include <QWidget>

#include <vector>

class ButtonRow;
class CrumbButton;
class QAbstractItemModel;
class QScrollArea;

// The top bar's breadcrumbs: a short divider, then the crumbs in a row that scrolls sideways
// inside an area of at most 460 points, without scroll bars (the wheel scrolls it). One crumb
// per row of the model (its name, and a chevron for every row but the first); the last is the
// displayed folder. A click reports the crumb's row.
class CrumbTrail : public QWidget {
    Q_OBJECT
public:
    explicit CrumbTrail(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* crumbs);
    std::vector<CrumbButton*> buttons() const;
    QScrollArea* scrollArea() const { return scroll_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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

private:
    QWidget* divider_;
    QScrollArea* scroll_;
    ButtonRow* row_;
    bool keepFocus_ = false;
};
