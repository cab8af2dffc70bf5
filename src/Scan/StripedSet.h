#pragma once

#include "Scan/SystemPages.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

// A set of 64-bit keys split into 32 separately locked stripes (chosen by the key's
// low five bits), so that workers rarely wait for each other. Each stripe is an open
// table of the keys themselves: a scan of 100,000 folders keeps them in about 1 MB.
class StripedSet {
public:
    static constexpr size_t stripeCount = 32;
    static constexpr size_t initialCapacity = 64;

    // True when the key was not there before.
    bool insert(uint64_t key);
    // Forgets every key and lets go of the tables.
    void clear();

private:
    struct Stripe {
        std::mutex lock;
        std::vector<uint64_t, SystemPages<uint64_t>> table; // 0 marks a free slot; a power of two long
        size_t size = 0;
        bool hasZero = false; // the key 0, which no slot can hold
    };
    static bool insertInto(Stripe& s, uint64_t key);
    static void grow(Stripe& s);
    std::array<Stripe, stripeCount> stripes_;
};
