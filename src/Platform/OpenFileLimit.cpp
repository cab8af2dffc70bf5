/*
 * Lifts the soft descriptor limit to the hard one; where either call fails, the limit stays as it
 * was.
 */
#include "Platform/OpenFileLimit.h"

#include <sys/resource.h>

namespace OpenFileLimit {

void raiseToHard()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace OpenFileLimit
