#pragma once

#include <cstdint>
#include <string>

// Live counts of one scan, copied whole under the scanner's progress lock.
struct ScanStats {
    int64_t files = 0;   // regular files added to the tree (hard links once)
    int64_t dirs = 0;    // folders queued for reading, the scanned folder not included
    int64_t bytes = 0;
    int64_t denied = 0;  // folders not read completely
    std::string current; // a recently finished folder
};

// One worker's counts since it last merged them into the shared record.
struct Accumulator {
    int64_t files = 0;
    int64_t dirs = 0;
    int64_t bytes = 0;
    int64_t denied = 0;
    std::string current;
    int64_t pending = 0; // folders handled since the last merge
};
