#pragma once

#include <vector>

// What the benchmarks print of their repeated measurements, and the processor clocks they read.

// The value at `share` of the sorted values (0.5 the median, 0.9 the 90th percentile, 1 the
// largest); 0 when there are none.
double percentile(std::vector<double> values, double share);
double median(std::vector<double> values);

// The calling thread's processor time: what a busy machine's waits leave out.
double threadCpuMilliseconds();
// The whole process's processor time, user and system, every thread.
double processCpuMilliseconds();
