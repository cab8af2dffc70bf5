/*
 * Turns a list of MenuEntry values into a QMenu. The constructor makes an action for each entry
 * that is not a separator and marks it with a dynamic property when it destroys data;
 * initStyleOption reads that mark back while QMenu prepares an item's look, and colours its text.
 * The colour is resolved once, from the scheme given at construction.
 */
#include "UI/EntryMenu.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"

#include <QStyleOptionMenuItem>

namespace {

constexpr const char* destructiveProperty = "korvexDestructive";

} // namespace

EntryMenu::EntryMenu(const MenuEntries& entries, ColorScheme scheme, QWidget* parent)
    : QMenu(parent)
    , destructive_(toQColor(Theme::destructive(), scheme))
{
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::separator) {
            addSeparator();
            continue;
        }
        QAction* action = addAction(entry.text);
        action->setEnabled(entry.kind == MenuEntry::Kind::action && entry.enabled);
        action->setProperty(destructiveProperty, entry.destructive);
        // No connection without a callback, since calling an empty std::function throws. The
        // callback is copied, so `entries` may go once the menu is built.
        if (entry.run)
            connect(action, &QAction::triggered, this, [run = entry.run] { run(); });
    }
}

bool EntryMenu::isDestructive(const QAction* action)
{
    return action && action->property(destructiveProperty).toBool();
}

void EntryMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    if (!isDestructive(action) || !action->isEnabled())
        return;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        option->palette.setColor(group, QPalette::Text, destructive_);
        option->palette.setColor(group, QPalette::ButtonText, destructive_);
        option->palette.setColor(group, QPalette::WindowText, destructive_);
    }
}
