#pragma once

#include <QObject>
#include <QPointer>

class ContentViewModel;
class EntryMenu;
class QPoint;
class QWidget;

// The chart area's context menu: one at a time, made from the view model's entries as it
// opens, open until chosen or dismissed. A new chart closes it, since its entries would act
// on segments that are gone.
class ContextMenuPopup : public QObject {
    Q_OBJECT
public:
    // The menus are children of `owner`.
    ContextMenuPopup(ContentViewModel& view, QWidget& owner);

    // Opens the menu at a place on the screen; returns it (tests and pictures look at it).
    EntryMenu* open(const QPoint& globalPosition);
    // The open menu, or null.
    EntryMenu* menu() const;
    void close();

private:
    ContentViewModel& view_;
    QWidget& owner_;
    QPointer<EntryMenu> menu_;
};
