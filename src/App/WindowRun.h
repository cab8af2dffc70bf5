#pragma once

// A run with the window: the application, its window and menus, until the window closes.
#include <chrono>

namespace WindowRun {

// How long background work may go on once the window is gone.
inline constexpr std::chrono::milliseconds quitGrace{300};
// How long the preferences' last changes may take to reach the file after that; a write
// still under way then is left unfinished (the file is replaced whole or not at all).
inline constexpr std::chrono::milliseconds settingsGrace{500};

int run(int argc, char** argv);

} // namespace WindowRun
