/*
 * Turns a menu into strings, one per entry and in order, so that a test can compare it whole. Both
 * overloads pass commands to line(), which adds the marks; for a popup, the text and state come
 * from its actions.
 */
#include "UI/MenuLines.h"

#include "UI/Style/EntryMenu.h"

#include <QAction>

namespace {

std::string line(const QString& text, bool enabled, bool destructive)
{
    return text.toStdString() + (enabled ? "" : " (off)") + (destructive ? " (red)" : "");
}

} // namespace

std::vector<std::string> shown(const MenuEntries& entries)
{
    std::vector<std::string> lines;
    for (const MenuEntry& e : entries) {
        // Separators and texts are settled first, so neither gets "(off)", whatever its enabled
        // flag says.
        if (e.kind == MenuEntry::Kind::separator)
            lines.push_back("—");
        else if (e.kind == MenuEntry::Kind::text)
            lines.push_back(e.text.toStdString() + " (text)" + (e.destructive ? " (red)" : ""));
        else
            lines.push_back(line(e.text, e.enabled, e.destructive));
    }
    return lines;
}

std::vector<std::string> shown(const QMenu& popup)
{
    std::vector<std::string> lines;
    for (const QAction* action : popup.actions())
        lines.push_back(action->isSeparator() ? "—"
                                              : line(action->text(), action->isEnabled(), EntryMenu::isDestructive(action)));
    return lines;
}
