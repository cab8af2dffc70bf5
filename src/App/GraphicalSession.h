#pragma once

#include <QApplication>
#include <QString>

#include <memory>

// The window's application, started on the desktop's display. Where no display can be
// reached (none named in DISPLAY or WAYLAND_DISPLAY, or one that does not answer), Qt would
// abort and advise reinstalling; the process ends instead with one sentence on standard
// error, in the interface language, and status 1.
namespace GraphicalSession {

// `argc` must outlive the application, as QApplication requires.
std::unique_ptr<QApplication> start(int& argc, char** argv);

// What the process says when it ends for want of a display.
QString missingText();

} // namespace GraphicalSession
