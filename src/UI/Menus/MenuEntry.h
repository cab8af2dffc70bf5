#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One line of a menu, as its view model: what it says, whether it can be chosen, whether
// it destroys data, whether it is a checked option, and what choosing it does.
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
    QString symbol;              // drawn before the text when set
    std::optional<bool> checked; // set for an option or a switch: a check mark when true

    static MenuEntry command(QString text, std::function<void()> run, bool enabled = true);
    static MenuEntry destroying(QString text, std::function<void()> run, bool enabled = true);
    // An option of a choice list, or a switch.
    static MenuEntry option(QString text, bool checked, std::function<void()> run, QString symbol = {});
    static MenuEntry line(QString text);
    static MenuEntry separator();

private:
    static MenuEntry make(Kind kind, QString text, bool enabled, std::function<void()> run);
};

using MenuEntries = std::vector<MenuEntry>;
