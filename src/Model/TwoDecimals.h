#pragma once

#include <string>

// A number as printf's "%.2f" writes it in the C locale: two decimals, a point, no
// grouping, whatever the process locale. The benchmark's duration and every number of
// the exported picture use it.
std::string twoDecimals(double value);
