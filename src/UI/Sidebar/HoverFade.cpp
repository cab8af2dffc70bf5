/*
 * Keeps one timed fade per moving key and computes its value from the clock whenever it is asked,
 * so a late or missed frame changes no result. start adds a fade and wakes the timer; tick asks
 * for a repaint, drops the fades whose time is up and stops the timer when none is left.
 */
#include "UI/Sidebar/HoverFade.h"

#include "UI/Style/Easing.h"

#include <algorithm>

namespace {

constexpr int frameMilliseconds = 16;

} // namespace

HoverFade::HoverFade(int milliseconds, QObject* parent)
    : QObject(parent)
    , duration_(milliseconds)
{
    clock_.start();
    frames_.setInterval(frameMilliseconds);
    connect(&frames_, &QTimer::timeout, this, &HoverFade::tick);
}

double HoverFade::progress(const Fade& fade) const
{
    const double t = std::clamp(double(clock_.elapsed() - fade.startedAt) / duration_, 0.0, 1.0);
    // The easing shapes the time, not the range: a fade from 0.4 to 1 whose eased time is 0.5
    // stands at 0.7.
    return fade.from + (fade.to - fade.from) * Easing::easeOut().valueForProgress(t);
}

void HoverFade::start(int64_t key, bool hovered)
{
    const double to = hovered ? 1 : 0;
    const auto found = std::find_if(fades_.begin(), fades_.end(), [key](const Fade& f) { return f.key == key; });
    // A row caught mid-fade turns back from where it stands, over the full duration again; a row
    // at rest starts from the opposite end. This must be read before the old fade is erased, which
    // also keeps a key from appearing twice.
    const double from = found != fades_.end() ? progress(*found) : 1 - to;
    if (found != fades_.end())
        fades_.erase(found);
    fades_.push_back({key, from, to, clock_.elapsed()});
    if (!frames_.isActive())
        frames_.start();
}

double HoverFade::value(int64_t key, bool hovered) const
{
    for (const Fade& fade : fades_) {
        if (fade.key == key)
            return progress(fade);
    }
    return hovered ? 1 : 0;
}

std::vector<int64_t> HoverFade::moving() const
{
    std::vector<int64_t> keys;
    for (const Fade& fade : fades_)
        keys.push_back(fade.key);
    return keys;
}

void HoverFade::finish()
{
    fades_.clear();
    frames_.stop();
}

void HoverFade::tick()
{
    // Emitted before the erase, so that moving() still names the fades that have just ended and
    // they get their last repaint.
    emit advanced();
    // A fade whose time is up is at rest: the repaint just asked for shows its end value.
    std::erase_if(fades_, [this](const Fade& f) { return clock_.elapsed() - f.startedAt >= duration_; });
    if (fades_.empty())
        frames_.stop();
}
