#pragma once

#include "UI/Style/EntryMenu.h"

#include <QListView>
#include <QPoint>
#include <QPointer>

#include <optional>

class QAbstractItemModel;

// A list whose rows a delegate draws inside the list's margins: the rows' shapes and which one
// lies under a point, the row under the pointer (also when the rows scroll or change under a
// pointer that stays put), the keyboard's focus ring and, for lists whose rows have one, the
// row's menu (the right button, the menu key or Shift+F10).
class RowListView : public QListView {
    Q_OBJECT
public:
    // The list's margin on every side, and the gap between two rows.
    static constexpr int listMargin = 8;
    static constexpr int gap = 1;
    // The row's own rectangle inside the one the list gives it: the list's side margins and
    // the gap under each row are not part of it.
    static QRectF rowShape(const QRect& itemRect);

    // Where a row is drawn, in the viewport's coordinates; the row drawn at a point, or -1 (the
    // margins and the gaps between rows are no row).
    QRect rowRect(int row) const;
    int rowAt(QPoint point) const;
    // The row under the pointer, -1 for none.
    int pointedRow() const { return pointed_; }
    // The keyboard's ring goes around this row.
    bool showsFocusOn(int row) const;

    // The menu of a row, opened at `globalPosition`; it stays open until chosen or dismissed.
    EntryMenu* openMenu(int row, const QPoint& globalPosition);
    EntryMenu* menu() const { return menu_; }

    // A widget that follows the last row and scrolls with the rows, as wide as they are (a note
    // that closes the list). It takes no pointer events: they reach the list beneath.
    void setTrailer(QWidget* trailer);

protected:
    enum class RowMenus { none, offered };
    RowListView(QAbstractItemModel& rows, RowMenus menus, QWidget* parent);

    // The entries of a row's menu, in a list that offers them.
    virtual MenuEntries rowMenu(int row) const;
    // The pointer went from the row `left` to the row `entered` (-1 for none), before both repaint.
    virtual void pointerMoved(int left, int entered);

    void pointAt(int row);
    void repaintRow(int row);
    // The keys moved through the rows since the last click: the focus ring shows, wherever the
    // focus came from.
    void setKeysUsed(bool used) { keysUsed_ = used; }
    // Opens the current row's menu on the menu key or Shift+F10; false for any other key.
    bool openedMenuFor(const QKeyEvent& event);
    // Makes the first row the current one when there is none.
    void standOnFirstRow();

    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The trailer's height at the rows' width, none while it is hidden.
    int trailerHeight() const;
    void placeTrailer();
    void openMenuAtCurrent();
    void rowsReset();
    // The rows moved under a pointer that did not: the row under it now is the pointed one.
    void pointAgain();

    RowMenus menus_;
    QPointer<EntryMenu> menu_;
    QWidget* trailer_ = nullptr;
    int pointed_ = -1;
    // Where the pointer stands on the viewport, while it does.
    std::optional<QPoint> pointer_;
    bool keysUsed_ = false;
};
