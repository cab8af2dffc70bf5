/*
 * Turns menu entries into actions, or takes in actions owned elsewhere, and adjusts how the style
 * draws them. What the drawing needs later is kept in two places: the destructive mark as a
 * property on the action, and the symbols of shared actions in a table of this menu. When an item
 * is drawn, initStyleOption reads both and takes the check away from the style; paintEvent then
 * draws the check marks in the left margin.
 */
#include "UI/Style/EntryMenu.h"

#include "Chart/Theme.h"
#include "Desktop/Symbols.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/StyleColors.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace {

constexpr const char* destructiveProperty = "korvexDestructive";
constexpr int checkColumn = 18;

} // namespace

EntryMenu::EntryMenu(QWidget* parent)
    : QMenu(parent)
{
}

EntryMenu::EntryMenu(const MenuEntries& entries, QWidget* parent)
    : EntryMenu(parent)
{
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::separator) {
            addSeparator();
            continue;
        }
        // An entry's text may hold a name: shown as written.
        QAction* action = addAction(PlainText::menuEntry(entry.text));
        // A text line stays disabled even if its entry says enabled.
        action->setEnabled(entry.kind == MenuEntry::Kind::action && entry.enabled);
        if (!entry.symbol.isEmpty())
            action->setIcon(Symbols::icon(entry.symbol, palette().color(QPalette::Text)));
        // An entry that holds a check value of false is still checkable and still opens the check
        // column; only one with no value is a plain item.
        if (entry.checked) {
            action->setCheckable(true);
            action->setChecked(*entry.checked);
            makeRoomForChecks(action);
        }
        action->setProperty(destructiveProperty, entry.destructive);
        if (entry.run)
            connect(action, &QAction::triggered, this, [run = entry.run] { run(); });
    }
}

// The icon goes in this menu's table and not on the action, which would show it in every other
// menu too.
void EntryMenu::addShared(QAction* action, const QString& symbol)
{
    addAction(action);
    if (!symbol.isEmpty())
        symbols_.insert(action, Symbols::icon(symbol, palette().color(QPalette::Text)));
    makeRoomForChecks(action);
}

void EntryMenu::makeRoomForChecks(const QAction* action)
{
    // One checkable action moves all the items 18 points right, so their symbols and texts stay
    // aligned whether or not they are checked.
    if (action->isCheckable())
        setContentsMargins(checkColumn, 0, 0, 0);
}

QColor EntryMenu::destructiveColor() const
{
    return StyleColors::color(*this, Theme::destructive());
}

bool EntryMenu::isDestructive(const QAction* action)
{
    return action && action->property(destructiveProperty).toBool();
}

void EntryMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    if (const auto symbol = symbols_.constFind(action); symbol != symbols_.cend())
        option->icon = *symbol;
    // The check mark is ours (paintEvent).
    option->checkType = QStyleOptionMenuItem::NotCheckable;
    option->checked = false;
    // A disabled destructive entry keeps the style's disabled colours, so it doesn't look
    // available.
    if (!isDestructive(action) || !action->isEnabled())
        return;
    const QColor red = destructiveColor();
    // Three roles are set because which of them colours the text depends on the style.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        option->palette.setColor(group, QPalette::Text, red);
        option->palette.setColor(group, QPalette::ButtonText, red);
        option->palette.setColor(group, QPalette::WindowText, red);
    }
}

void EntryMenu::paintEvent(QPaintEvent* event)
{
    // The items are painted first, so that the marks land on top of them.
    QMenu::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    for (QAction* action : actions()) {
        if (!action->isChecked())
            continue;
        const QRect row = actionGeometry(action);
        painter.drawText(QRect(0, row.top(), checkColumn, row.height()), Qt::AlignCenter, QStringLiteral("✓"));
    }
}
