#pragma once

#include <memory>

class ApplicationShell;

// The application's shell as a window run opens it, with no desktop bus to ask, its main
// window shown and exposed. When the window never shows, prints "PROGRAM: the window never
// showed" and gives null. Needs a QApplication.
std::unique_ptr<ApplicationShell> openShownWindow(const char* program);
