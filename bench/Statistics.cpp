/*
 * Sorts samples to pick one by rank, and reads processor clocks as milliseconds, for callers to
 * subtract.
 */
#include "Statistics.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace {

double milliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

double percentile(std::vector<double> values, double share)
{
    // Without this, size() - 1 below would wrap around.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Rounds down without averaging: of 4 values, 0.5 picks index 2, the upper middle; 1 gives 4,
    // held to 3.
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

double median(std::vector<double> values)
{
    return percentile(std::move(values), 0.5);
}

double threadCpuMilliseconds()
{
    return milliseconds(CLOCK_THREAD_CPUTIME_ID);
}

double processCpuMilliseconds()
{
    return milliseconds(CLOCK_PROCESS_CPUTIME_ID);
}
