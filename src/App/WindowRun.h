#pragma once

// A run with the window: the application, its window and menus, until the window closes.
namespace WindowRun {

int run(int argc, char** argv);

} // namespace WindowRun
