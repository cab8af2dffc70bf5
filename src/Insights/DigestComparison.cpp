#include "Insights/DigestComparison.h"

#include "Insights/DigestDates.h"
#include "Platform/Paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace {

using Json = nlohmann::json;

uint64_t magnitude(const ScanChange& change)
{
    return change.after >= change.before ? uint64_t(change.after) - uint64_t(change.before)
                                         : uint64_t(change.before) - uint64_t(change.after);
}

int64_t previousSize(const ScanChange& change) { return change.before; }

// At most `limit` changes, the heaviest first. Among equal weights the one added first stays
// ahead, as a stable sort of them all would have it.
template <auto weight>
class Heaviest {
public:
    explicit Heaviest(size_t limit)
        : limit_(limit)
    {
    }

    void add(ScanChange change)
    {
        const auto heft = weight(change);
        if (kept_.size() == limit_ && heft <= weight(kept_.back()))
            return;
        const auto at = std::find_if(kept_.begin(), kept_.end(),
                                     [&](const ScanChange& kept) { return weight(kept) < heft; });
        kept_.insert(at, std::move(change));
        if (kept_.size() > limit_)
            kept_.pop_back();
    }

    std::vector<ScanChange> take() && { return std::move(kept_); }

private:
    size_t limit_;
    std::vector<ScanChange> kept_;
};

// The changes met so far: those of items both digests record, or the new one alone, by the
// size of the change; those of items only the previous one records, by their previous size.
class LargestChanges {
public:
    explicit LargestChanges(const ScanDigest& current)
        : current_(current)
    {
    }

    // One entry of the previous digest.
    void previous(const std::string& path, int64_t size)
    {
        const auto now = current_.sizes.find(path);
        if (now == current_.sizes.end()) {
            unrecorded_.add({path, Paths::lastComponent(path), size, 0});
            return;
        }
        seen_.insert(now->first);
        if (now->second != size)
            recorded_.add({path, Paths::lastComponent(path), size, now->second});
    }

    // Once the previous digest is read: what only the new one holds joins the kept changes.
    PendingComparison finish(const QDateTime& previousDate, int64_t previousTotal) &&
    {
        for (const auto& [path, size] : current_.sizes)
            if (size != 0 && !seen_.contains(path))
                recorded_.add({path, Paths::lastComponent(path), 0, size});
        return {previousDate, previousTotal, current_.total, std::move(recorded_).take(),
                std::move(unrecorded_).take()};
    }

private:
    const ScanDigest& current_;
    std::unordered_set<std::string_view> seen_; // paths of the new digest met in the previous one
    Heaviest<magnitude> recorded_{ScanComparison::maxChanges};
    Heaviest<previousSize> unrecorded_{ScanDigest::capacity};
};

std::optional<int64_t> int64From(int64_t value) { return value; }
std::optional<int64_t> int64From(uint64_t value)
{
    if (value > uint64_t(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    return int64_t(value);
}

// Follows the parser's events through a digest object: "rootPath" a string, "date" a number,
// "total" an integer, "sizes" an object of integers, in any order; other members skipped.
// Returning false stops the parse: the stream is not a digest.
class DigestEvents : public nlohmann::json_sax<Json> {
public:
    explicit DigestEvents(LargestChanges& changes)
        : changes_(changes)
    {
    }

    bool complete() const { return hasRootPath_ && hasDate_ && hasTotal_ && hasSizes_ && depth_ == 0; }
    double date() const { return date_; }
    int64_t total() const { return total_; }

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t value) override { return integer(int64From(value)); }
    bool number_unsigned(number_unsigned_t value) override { return integer(int64From(value)); }
    bool number_float(number_float_t value, const string_t&) override
    {
        if (skipping())
            return true;
        if (depth_ == 1 && key_ == "date")
            return setDate(value);
        return depth_ == 1 && !known();
    }
    bool string(string_t&) override
    {
        if (skipping())
            return true;
        if (depth_ == 1 && key_ == "rootPath") {
            hasRootPath_ = true;
            return true;
        }
        return depth_ == 1 && !known();
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override
    {
        if (!skipping())
            key_ = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool skipping() const { return skipped_ > 0; }
    bool known() const { return key_ == "rootPath" || key_ == "date" || key_ == "total" || key_ == "sizes"; }

    bool scalar()
    {
        if (skipping())
            return true;
        return depth_ == 1 && !known();
    }

    bool integer(std::optional<int64_t> value)
    {
        if (skipping())
            return true;
        if (depth_ == 2) {
            if (!value)
                return false;
            changes_.previous(key_, *value);
            return true;
        }
        if (depth_ != 1)
            return false;
        if (key_ == "total") {
            total_ = value.value_or(0);
            return hasTotal_ = value.has_value();
        }
        if (key_ == "date")
            return value && setDate(double(*value));
        return !known();
    }

    bool setDate(double seconds)
    {
        date_ = seconds;
        return hasDate_ = DigestDates::isPlausible(seconds);
    }

    bool open(bool object)
    {
        if (skipping() || (depth_ == 1 && !known())) {
            ++skipped_;
            return true;
        }
        // Only the digest itself and its sizes are objects to enter.
        const bool sizes = depth_ == 1 && key_ == "sizes";
        if (!object || (depth_ != 0 && !sizes))
            return false;
        hasSizes_ = hasSizes_ || sizes;
        ++depth_;
        return true;
    }

    bool close()
    {
        if (skipping()) {
            --skipped_;
            return true;
        }
        --depth_;
        return true;
    }

    LargestChanges& changes_;
    int depth_ = 0;   // 1 inside the digest object, 2 inside its sizes
    int skipped_ = 0; // levels of a member of no interest being skipped
    std::string key_;
    bool hasRootPath_ = false, hasDate_ = false, hasTotal_ = false, hasSizes_ = false;
    double date_ = 0;
    int64_t total_ = 0;
};

} // namespace

std::optional<PendingComparison> compareWithPrevious(std::istream& previous, const ScanDigest& current)
{
    LargestChanges changes(current);
    DigestEvents events(changes);
    if (!Json::sax_parse(previous, &events) || !events.complete())
        return std::nullopt;
    return std::move(changes).finish(DigestDates::fromStored(events.date()), events.total());
}

ScanComparison PendingComparison::resolve(const SizeNow& sizeNow) &&
{
    Heaviest<magnitude> largest(ScanComparison::maxChanges);
    for (ScanChange& change : changes)
        largest.add(std::move(change));
    for (ScanChange& change : unrecorded) {
        if (const std::optional<int64_t> now = sizeNow(change.path)) {
            if (*now == change.before)
                continue;
            change.after = *now;
        } else {
            change.gone = true;
        }
        largest.add(std::move(change));
    }
    return {previousDate, previousTotal, currentTotal, std::move(largest).take()};
}
