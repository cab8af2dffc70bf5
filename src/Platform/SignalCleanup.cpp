#include "Platform/SignalCleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cassert>
#include <cstring>

namespace SignalCleanup {

namespace {

constexpr int handled[] = {SIGINT, SIGTERM, SIGHUP};

// Read by the handler: only set while the signals are held back.
volatile sig_atomic_t armed = 0;
int pendingFolder = -1;
char pendingName[NAME_MAX + 1];
struct sigaction previous[std::size(handled)];
bool installed[std::size(handled)];

sigset_t handledSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : handled)
        sigaddset(&set, signal);
    return set;
}

// Async-signal-safe: unlinkat and raise only. The handler was reset to the default on
// entry (SA_RESETHAND), so the signal raised again ends the process once this returns.
extern "C" void removePendingFile(int signal)
{
    if (armed)
        ::unlinkat(pendingFolder, pendingName, 0);
    ::raise(signal);
}

} // namespace

Deferred::Deferred()
{
    const sigset_t set = handledSet();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

Deferred::~Deferred()
{
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void arm(int folder, std::string_view name)
{
    assert(!armed && name.size() <= NAME_MAX);
    pendingFolder = folder;
    std::memcpy(pendingName, name.data(), name.size());
    pendingName[name.size()] = '\0';

    struct sigaction action {};
    action.sa_handler = removePendingFile;
    action.sa_mask = handledSet();
    action.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < std::size(handled); ++i) {
        sigaction(handled[i], nullptr, &previous[i]);
        // Only where the signal would end the process: an ignored or handled one is left alone.
        installed[i] = !(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_DFL;
        if (installed[i])
            sigaction(handled[i], &action, nullptr);
    }
    armed = 1;
}

void disarm()
{
    if (!armed)
        return;
    armed = 0;
    for (size_t i = 0; i < std::size(handled); ++i) {
        if (installed[i])
            sigaction(handled[i], &previous[i], nullptr);
    }
}

} // namespace SignalCleanup
