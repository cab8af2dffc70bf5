#pragma once

#include <QLayout>

#include <functional>
#include <vector>

// A row of widgets, each centred on the row's height, that gives way in a set order when it
// is narrower than its items would like: the items that yield first shrink to their least
// width before the next ones are touched, so that what matters most (the folder shown, the
// item selected) is the last to be cut. Items shorten themselves with an ellipsis. A flexible
// gap takes what room is left over and keeps at least its own minimum; like every item, it
// stands one spacing away from its neighbours.
class YieldingRow : public QLayout {
public:
    // When an item gives way: `first` shrinks to its least before `early` is touched, and so on.
    enum class Yield { first, early, late, last };
    // How far an item gives way at one turn: down to `downTo` when given, else to its least.
    struct Step {
        Yield when;
        std::function<int()> downTo;
    };

    explicit YieldingRow(QWidget* parent = nullptr);
    ~YieldingRow() override;

    // An item that keeps its preferred width.
    void addWidget(QWidget* widget);
    // An item that gives way by these steps, in order.
    void addWidget(QWidget* widget, std::vector<Step> steps);
    void addLayout(QLayout* layout, std::vector<Step> steps);
    void addGap(int minimum);
    // Another room than the row's spacing between `widget` and the item shown before it.
    void setSpacingBefore(QWidget* widget, int spacing);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        std::vector<Step> steps;
        bool gap = false;
        int spacingBefore = -1; // the row's spacing
    };
    // The entries shown, in order.
    std::vector<const Entry*> shown() const;
    // The room between the item shown before `entry` and it.
    int spacingBefore(const Entry& entry) const;
    // The room every spacing of the shown `entries` takes together.
    int spacings(const std::vector<const Entry*>& entries) const;
    static int preferredWidth(const Entry& entry);
    static int leastWidth(const Entry& entry);
    QSize rowSize(int (*width)(const Entry&)) const;
    // The width of each of `entries` in a row `width` wide.
    std::vector<int> widthsIn(const std::vector<const Entry*>& entries, int width) const;
    // Takes `excess` from `widths` in the order of giving way.
    static void giveWay(const std::vector<const Entry*>& entries, std::vector<int>& widths, int excess);

    std::vector<Entry> entries_;
};
