#pragma once

// Raises this process's soft limit of open files to its hard limit. Called first thing by
// both programs: a deep tree to empty or to scan holds descriptors, and the usual soft
// limit of 1,024 is far below what the system allows.
namespace OpenFileLimit {

void raiseToHard();

} // namespace OpenFileLimit
