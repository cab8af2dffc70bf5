/*
 * Makes the kinds of menu entry, each through make(), which sets the fields they share and leaves
 * the others at their defaults: not destructive, no symbol, no check state.
 */
#include "UI/Menus/MenuEntry.h"

MenuEntry MenuEntry::command(QString text, std::function<void()> run, bool enabled)
{
    return make(Kind::action, std::move(text), enabled, std::move(run));
}

MenuEntry MenuEntry::destroying(QString text, std::function<void()> run, bool enabled)
{
    MenuEntry e = make(Kind::action, std::move(text), enabled, std::move(run));
    e.destructive = true;
    return e;
}

MenuEntry MenuEntry::option(QString text, bool checked, std::function<void()> run, QString symbol)
{
    MenuEntry e = make(Kind::action, std::move(text), true, std::move(run));
    e.symbol = std::move(symbol);
    // Set even when false: an optional holding false is an unchecked option, an empty one is an
    // entry that has no check state.
    e.checked = checked;
    return e;
}

MenuEntry MenuEntry::line(QString text)
{
    return make(Kind::text, std::move(text), false, {});
}

MenuEntry MenuEntry::separator()
{
    return make(Kind::separator, {}, false, {});
}

MenuEntry MenuEntry::make(Kind kind, QString text, bool enabled, std::function<void()> run)
{
    MenuEntry e;
    e.kind = kind;
    e.text = std::move(text);
    e.enabled = enabled;
    e.run = std::move(run);
    return e;
}
