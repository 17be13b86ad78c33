/*
 * Moves named numeric properties of weakly held targets over time. Creating a tween reads the
 * current values, takes those properties away from older tweens and stores a record under a rising
 * id. Each advance then computes values from the time since the tween's start, not from the
 * previous step, so uneven frames do not change the path. Completions may create or kill tweens,
 * which is why advance works from a list of ids.
 */
#include "runtime/time/tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/clock.h"
#include "runtime/core/log.h"

namespace rt {
namespace {
double checkedSeconds(double seconds, const char* what) {
    // NaN, infinite and negative times all become 0, so the arithmetic on them stays defined.
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    trace(std::string("Tween: invalid ") + what + " " + std::to_string(seconds) + " taken as 0");
    return 0;
}

// Expands before any lookup, so ownership is tracked per axis: a later tween of scaleX takes that
// axis and leaves scaleY with a "scale" tween.
TweenValues expandShorthands(const TweenValues& values) {
    TweenValues expanded;
    for (const auto& v : values) {
        if (v.name == "scale") {
            expanded.push_back({"scaleX", v.value});
            expanded.push_back({"scaleY", v.value});
        } else {
            expanded.push_back(v);
        }
    }
    return expanded;
}
}  // namespace

TweenEngine& TweenEngine::main() {
    // Never destroyed, for the same exit-order reason as the scheduler.
    static TweenEngine* engine = new TweenEngine;
    return *engine;
}

TweenId TweenEngine::to(std::weak_ptr<PropertyTarget> target, double seconds, const TweenValues& values,
                        TweenOptions options) {
    return add(std::move(target), seconds, values, std::move(options), false);
}

TweenId TweenEngine::from(std::weak_ptr<PropertyTarget> target, double seconds, const TweenValues& values,
                          TweenOptions options) {
    return add(std::move(target), seconds, values, std::move(options), true);
}

TweenId TweenEngine::add(std::weak_ptr<PropertyTarget> target, double seconds, const TweenValues& values,
                         TweenOptions options, bool isFrom) {
    const std::shared_ptr<PropertyTarget> object = target.lock();
    // A target already gone yields the invalid id 0 and no tween, so onComplete will not run.
    if (!object) return 0;

    std::vector<Property> properties;
    for (const auto& v : expandShorthands(values)) {
        const std::optional<double> current = object->getNumber(v.name);
        // An unknown property is skipped, not fatal. If none remain, the tween is still stored and
        // completes after its delay and duration.
        if (!current) {
            trace("Tween: the target has no numeric property \"" + v.name + "\"");
            continue;
        }
        properties.push_back(isFrom ? Property{v.name, v.value, *current} : Property{v.name, *current, v.value});
    }
    // Must come before the new tween is stored, or it would take its own properties away. It
    // applies at once, even when the new tween has a delay.
    takeOver(object.get(), properties);
    if (isFrom)
        for (const auto& p : properties) object->setNumber(p.name, p.start);

    // Seconds become whole milliseconds: a delay of 0.25 gives 250.
    const int64_t delayMs = std::llround(checkedSeconds(options.delay, "delay") * 1000.0);
    const TweenId id = nextId_++;
    // The last field marks a from tween as started, so advance keeps the given start values
    // instead of reading them again after the delay.
    tweens_.emplace(id, Active{std::move(target), object.get(), std::move(properties), clock().nowMs() + delayMs,
                               checkedSeconds(seconds, "duration") * 1000.0,
                               options.ease ? std::move(options.ease) : Ease(ease::defaultEase),
                               std::move(options.onComplete), isFrom});
    return id;
}

void TweenEngine::takeOver(const PropertyTarget* target, const std::vector<Property>& properties) {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        Active& old = it->second;
        bool lost = false;
        // A new object can reuse a dead one's address, so a matching pointer counts only while the
        // old target is alive.
        if (old.raw == target && !old.target.expired()) {
            for (auto& p : old.properties) {
                const bool taken = std::any_of(properties.begin(), properties.end(),
                                               [&](const Property& n) { return n.name == p.name; });
                if (p.owned && taken) p.owned = false, lost = true;
            }
        }
        const bool empty =
            std::none_of(old.properties.begin(), old.properties.end(), [](const Property& p) { return p.owned; });
        // Both conditions matter: a tween that had no properties to begin with lost nothing here
        // and must stay to complete.
        it = lost && empty ? tweens_.erase(it) : std::next(it);
    }
}

void TweenEngine::kill(TweenId id) { tweens_.erase(id); }

void TweenEngine::killTweensOf(const PropertyTarget* target) {
    std::erase_if(tweens_, [target](const auto& entry) { return entry.second.raw == target; });
}

void TweenEngine::killAll() { tweens_.clear(); }

bool TweenEngine::isTweening(const PropertyTarget* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& entry) {
        return entry.second.raw == target && !entry.second.target.expired();
    });
}

void TweenEngine::advance(int64_t nowMs) {
    std::vector<TweenId> ids;
    ids.reserve(tweens_.size());
    // Ids rise with creation and the map is sorted by them, so this is creation order. Tweens made
    // by a completion are not in the list and wait for the next advance.
    for (const auto& entry : tweens_) ids.push_back(entry.first);

    for (TweenId id : ids) {
        auto it = tweens_.find(id);
        if (it == tweens_.end()) continue;  // killed by an earlier completion
        Active& tween = it->second;
        std::shared_ptr<PropertyTarget> object = tween.target.lock();
        if (!object) {
            tweens_.erase(it);
            continue;
        }
        if (nowMs < tween.startMs) continue;
        if (!tween.started) {
            // Read when the delay ends, so changes made to the target meanwhile are respected. A
            // property that can no longer be read starts at its end value and so does not travel.
            for (auto& p : tween.properties) p.start = object->getNumber(p.name).value_or(p.end);
            tween.started = true;
        }
        // A duration of 0 completes at once and avoids dividing by zero. With start 1000, duration
        // 500 and now 1125, progress is 0.25.
        const double progress =
            tween.durationMs <= 0 ? 1.0 : std::min(1.0, double(nowMs - tween.startMs) / tween.durationMs);
        const bool done = progress >= 1.0;
        // The curve is skipped at the end, so its rounding cannot leave a property off its end
        // value. Before that, an eased 0.25 between 10 and 30 gives 15.
        const double eased = done ? 1.0 : tween.ease(progress);
        for (const auto& p : tween.properties)
            if (p.owned) object->setNumber(p.name, done ? p.end : p.start + (p.end - p.start) * eased);
        if (done) {
            // The callback is moved out and the record erased first, because the callback may
            // change the map or start a new tween on the same target. After the erase, the tween
            // reference must not be used.
            std::function<void()> onComplete = std::move(tween.onComplete);
            tweens_.erase(it);
            // Drops this function's hold on the target, so the completion can release the last
            // owner and have it destroyed then.
            object.reset();
            if (onComplete) onComplete();
        }
    }
}

}  // namespace rt
