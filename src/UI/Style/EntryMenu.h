#pragma once

#include "UI/Menus/MenuEntry.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QMenu>

// A menu made from menu entries, or showing actions shared with other menus. Entries that
// destroy data are written in the palette's destructive colour; text lines are disabled
// items; checked options carry a check mark in a column of their own, before their symbol, as
// the style would otherwise draw the check in the symbol's place.
class EntryMenu : public QMenu {
    Q_OBJECT
public:
    explicit EntryMenu(const MenuEntries& entries, QWidget* parent = nullptr);
    // Empty, to be filled with shared actions.
    explicit EntryMenu(QWidget* parent = nullptr);

    // Shows an action that other menus show too, with `symbol` before its text here only:
    // its text, enabled state and check follow the action wherever they change.
    void addShared(QAction* action, const QString& symbol = {});

    // The colour the destructive entries are written in, the palette's.
    QColor destructiveColor() const;
    static bool isDestructive(const QAction* action);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void makeRoomForChecks(const QAction* action);

    // The symbols of shared actions, which carry no icon of their own.
    QHash<const QAction*, QIcon> symbols_;
};
