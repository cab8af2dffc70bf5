#include "Scan/StripedSet.h"

namespace {

// Keys are hashes already, spread over all their bits; the stripe took the low ones.
size_t slotOf(uint64_t key, size_t capacity)
{
    return size_t(key >> 5) & (capacity - 1);
}

} // namespace

bool StripedSet::insert(uint64_t key)
{
    Stripe& s = stripes_[key & (stripeCount - 1)];
    std::lock_guard guard(s.lock);
    if (key == 0) {
        const bool fresh = !s.hasZero;
        s.hasZero = true;
        return fresh;
    }
    // Up to seven eighths full: a key costs 12 bytes on average instead of the 21 of a table
    // kept half full, and a probe still reads only a few cache lines, once per folder.
    if (8 * (s.size + 1) > 7 * s.table.size())
        grow(s);
    return insertInto(s, key);
}

bool StripedSet::insertInto(Stripe& s, uint64_t key)
{
    const size_t mask = s.table.size() - 1;
    for (size_t at = slotOf(key, s.table.size());; at = (at + 1) & mask) {
        if (s.table[at] == key)
            return false;
        if (s.table[at] == 0) {
            s.table[at] = key;
            ++s.size;
            return true;
        }
    }
}

void StripedSet::grow(Stripe& s)
{
    Stripe bigger;
    bigger.table.resize(s.table.empty() ? initialCapacity : 2 * s.table.size());
    for (const uint64_t key : s.table)
        if (key != 0)
            insertInto(bigger, key);
    s.table.swap(bigger.table);
}

void StripedSet::clear()
{
    for (Stripe& s : stripes_) {
        std::lock_guard guard(s.lock);
        decltype(s.table)().swap(s.table);
        s.size = 0;
        s.hasZero = false;
    }
}
