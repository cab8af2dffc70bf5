#pragma once

#include <QString>

// Every test program runs with HOME and the XDG folders pointed into one temporary folder,
// set by the test main before anything runs, so no test ever reads or writes the user's own
// settings, data or Trash.
namespace TestEnvironment {
// Points HOME and the XDG folders into `root`, creating them.
void prepare(const QString& root);
QString root();
QString home();
QString configFolder(); // XDG_CONFIG_HOME
QString dataFolder();   // XDG_DATA_HOME
} // namespace TestEnvironment
