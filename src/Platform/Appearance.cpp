/*
 * Forwards each appearance call to one process-wide set of hooks, testing the hook first, so that
 * an empty one reads as light or does nothing.
 */
#include "Platform/Appearance.h"

#include <utility>

namespace Appearance {

namespace {

Hooks& installed()
{
    static Hooks hooks;
    return hooks;
}

} // namespace

void install(Hooks hooks)
{
    installed() = std::move(hooks);
}

bool systemIsDark()
{
    const auto& read = installed().systemIsDark;
    return read ? read() : false;
}

void apply(std::optional<bool> forceDark)
{
    if (const auto& set = installed().apply)
        set(forceDark);
}

void observe(std::function<void()> onChange)
{
    if (const auto& watch = installed().observe)
        watch(std::move(onChange));
}

} // namespace Appearance
