#pragma once

#include "Model/Color.h"
#include "UI/Menus/MenuEntry.h"

#include <QColor>
#include <QMenu>

// A menu made from menu entries. Entries that destroy data are written in the palette's
// destructive colour; text lines are disabled items; checked options carry a check mark in
// a column of their own, before their symbol, as the style would otherwise draw the check
// in the symbol's place.
class EntryMenu : public QMenu {
    Q_OBJECT
public:
    EntryMenu(const MenuEntries& entries, ColorScheme scheme, QWidget* parent = nullptr);

    // The colour the destructive entries are written in.
    QColor destructiveColor() const { return destructive_; }
    static bool isDestructive(const QAction* action);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor destructive_;
};
