#pragma once

#include <functional>
#include <optional>

// The window's appearance as the model sees it. The model links no widgets: the window
// installs hooks that read the system's dark flag, force the palette and watch theme
// changes. Without hooks (the command-line modes) the system reads as light and nothing
// is applied.
namespace Appearance {

struct Hooks {
    std::function<bool()> systemIsDark;
    // nullopt follows the system; true forces dark, false light.
    std::function<void(std::optional<bool> forceDark)> apply;
    // Calls `onChange` on the main thread after each system theme change, for good.
    std::function<void(std::function<void()> onChange)> observe;
};

// Replaces the hooks; an empty Hooks value returns to the headless behaviour.
void install(Hooks hooks);

bool systemIsDark();
void apply(std::optional<bool> forceDark);
void observe(std::function<void()> onChange);

} // namespace Appearance
