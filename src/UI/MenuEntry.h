#pragma once

#include <QString>

#include <functional>
#include <vector>

// One line of a context menu, as its view model: what it says, whether it can be chosen,
// whether it destroys data, and what choosing it does.
struct MenuEntry {
    enum class Kind {
        action,   // a command
        text,     // a line of text that cannot be chosen
        separator,
    };

    Kind kind = Kind::action;
    QString text; // already translated
    bool enabled = true;
    bool destructive = false;
    std::function<void()> run;

    static MenuEntry command(QString text, std::function<void()> run, bool enabled = true)
    {
        return {Kind::action, std::move(text), enabled, false, std::move(run)};
    }
    static MenuEntry destroying(QString text, std::function<void()> run, bool enabled = true)
    {
        return {Kind::action, std::move(text), enabled, true, std::move(run)};
    }
    static MenuEntry line(QString text) { return {Kind::text, std::move(text), false, false, {}}; }
    static MenuEntry separator() { return {Kind::separator, {}, false, false, {}}; }
};

using MenuEntries = std::vector<MenuEntry>;
