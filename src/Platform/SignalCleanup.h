#pragma once

#include <signal.h>

#include <string_view>

// A named temporary file that SIGINT, SIGTERM or SIGHUP must remove before the process ends
// as the signal asks. One file at a time: the headless modes write one file after the other.
// A signal the process ignores or handles itself is left as it is.
namespace SignalCleanup {

// Holds those three signals back for its lifetime, so that what runs inside (creating,
// renaming or removing the file, and arming) is never cut short between two steps. A
// signal that arrives meanwhile is delivered when it ends.
class Deferred {
public:
    Deferred();
    ~Deferred();
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;

private:
    sigset_t previous_;
};

// From now on, those signals remove `name` in the folder open as `folder`. Call under Deferred.
void arm(int folder, std::string_view name);
// The file is in place or gone: the signals act as before. Call under Deferred.
void disarm();

} // namespace SignalCleanup
