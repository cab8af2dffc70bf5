#include "Scan/StripedSet.h"

StripedSet::StripedSet()
{
    for (Stripe& s : stripes_)
        s.set.reserve(initialCapacity);
}

bool StripedSet::insert(uint64_t key)
{
    Stripe& s = stripes_[key & (stripeCount - 1)];
    std::lock_guard guard(s.lock);
    return s.set.insert(key).second;
}
