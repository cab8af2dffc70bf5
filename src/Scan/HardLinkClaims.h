#pragma once

#include "Scan/WalkFolder.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

// Files with several names in the tree: the name whose path sorts first in byte order keeps
// the bytes, whatever order the workers meet the names in. Each name found gets its node;
// the claims decide, stripe by stripe, which node of a file stays, and the others are
// dropped when their folders complete.
class HardLinkClaims {
public:
    struct Claim {
        FileNode* node;
        WalkFolder* folder; // its relativePath is set
    };

    void add(uint64_t key, const Claim& claim);

    struct Outcome {
        std::vector<Claim> losers;
        int64_t files = 0; // one per file, under its first name
        int64_t bytes = 0;
    };
    // Once every worker has ended.
    Outcome settle() const;
    // Forgets every claim and lets go of their memory.
    void clear();

    // Byte order of the two names' paths below the scanned folder.
    static bool pathBefore(const Claim& a, const Claim& b);

private:
    static constexpr size_t stripeCount = 32;
    struct Stripe {
        std::mutex lock;
        std::unordered_map<uint64_t, Claim> first;
        std::vector<Claim> losers;
    };
    std::array<Stripe, stripeCount> stripes_;
};
