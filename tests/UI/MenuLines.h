#pragma once

#include "UI/Menus/MenuEntry.h"

#include <string>
#include <vector>

class QMenu;

// What a menu shows: each entry as its text, "—" for a separator, "(off)" after a disabled
// command, "(text)" after a line of text and "(red)" after a destructive one.
std::vector<std::string> shown(const MenuEntries& entries);

// The same, read from a popup as the user sees it, where a line of text reads as a disabled
// entry.
std::vector<std::string> shown(const QMenu& popup);
