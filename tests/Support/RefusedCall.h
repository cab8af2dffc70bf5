#pragma once

// In a forked child (runInChild): installs a seccomp filter that answers one system call
// with `error`, as sandboxes do with calls they do not know. False when the filter cannot
// be installed. Irreversible: never call it in the test process itself.
bool refuseSystemCall(long number, int error);

// Whether this kernel and architecture take such filters (to skip the tests that need one).
bool canRefuseSystemCalls();
