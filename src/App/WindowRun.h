#pragma once

// A run with the window: the application, its window and menus, until the window closes.
#include <chrono>

namespace WindowRun {

// How long background work may go on once the window is gone.
inline constexpr std::chrono::milliseconds quitGrace{300};

int run(int argc, char** argv);

} // namespace WindowRun
