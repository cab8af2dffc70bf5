#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_set>

// A set of 64-bit keys split into 32 separately locked stripes (chosen by the key's
// low five bits), so that workers rarely wait for each other.
class StripedSet {
public:
    static constexpr size_t stripeCount = 32;
    static constexpr size_t initialCapacity = 1024;

    StripedSet();
    // True when the key was not there before.
    bool insert(uint64_t key);

private:
    struct Stripe {
        std::mutex lock;
        std::unordered_set<uint64_t> set;
    };
    std::array<Stripe, stripeCount> stripes_;
};
