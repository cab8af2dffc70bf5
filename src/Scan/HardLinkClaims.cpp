/*
 * Decides which name of a file with several links keeps its node. add() may run on many threads
 * and holds, for each key, the claim whose path sorts first, moving beaten ones to the stripe's
 * losers. settle() reads the stripes without their locks, so no add() may still be running.
 */
#include "Scan/HardLinkClaims.h"

#include <algorithm>

namespace {

// A path below the scanned folder as its three pieces: folder, separator, name.
struct PathPieces {
    explicit PathPieces(const HardLinkClaims::Claim& c)
        : pieces{c.folder->relativePath, c.folder->relativePath.empty() ? "" : "/", c.node->name()}
    {
    }

    // The next byte, or -1 past the end.
    int next()
    {
        // A loop because pieces can be empty: for a file directly in the scanned folder, the first
        // two are.
        while (piece < pieces.size() && at == pieces[piece].size()) {
            ++piece;
            at = 0;
        }
        return piece < pieces.size() ? static_cast<unsigned char>(pieces[piece][at++]) : -1;
    }

    std::array<std::string_view, 3> pieces;
    size_t piece = 0;
    size_t at = 0;
};

} // namespace

// The separator is compared like any other byte: "a-b/x" comes before "a/b", as '-' is 0x2D and
// '/' is 0x2F. A path that ends first yields -1 and sorts first.
bool HardLinkClaims::pathBefore(const Claim& a, const Claim& b)
{
    PathPieces x(a), y(b);
    for (;;) {
        const int cx = x.next();
        const int cy = y.next();
        if (cx != cy)
            return cx < cy;
        if (cx < 0)
            return false;
    }
}

void HardLinkClaims::add(uint64_t key, const Claim& claim)
{
    // The mask takes the low five bits, which needs a power of two: key 37 goes to stripe 5.
    Stripe& s = stripes_[key & (stripeCount - 1)];
    std::lock_guard guard(s.lock);
    const auto [it, fresh] = s.first.try_emplace(key, claim);
    if (fresh)
        return;
    if (pathBefore(claim, it->second)) {
        s.losers.push_back(it->second);
        it->second = claim;
    } else {
        s.losers.push_back(claim);
    }
}

HardLinkClaims::Outcome HardLinkClaims::settle() const
{
    Outcome out;
    for (const Stripe& s : stripes_) {
        out.losers.insert(out.losers.end(), s.losers.begin(), s.losers.end());
        out.files += int64_t(s.first.size());
        for (const auto& [key, claim] : s.first)
            out.bytes += claim.node->size;
    }
    return out;
}

void HardLinkClaims::clear()
{
    for (Stripe& s : stripes_) {
        std::lock_guard guard(s.lock);
        s.first = decltype(s.first)();
        s.losers = std::vector<Claim>();
    }
}
