#pragma once
// Property tweens on the injectable clock, advanced once per frame by the
// frame loop. Durations and delays are in seconds, as in the usual tweening
// libraries. Rules the callers rely on:
// - A new tween of a property of an object replaces, from the moment it is
//   made, the one still running on that property: the old tween stops moving
//   that property where it is. An old tween left with no property is dropped
//   without its completion; one that keeps others goes on and completes.
// - killAll() and killTweensOf() stop tweens where they are, none completing.
// - A tween whose target is gone ends silently.
// - At completion every property is exactly at its end value, then onComplete runs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/property_target.h"
#include "runtime/time/easing.h"

namespace rt {

using TweenId = uint64_t;  // 0 is never a valid id

// Named numeric properties and their values; "scale" stands for scaleX and scaleY.
struct TweenValue {
    std::string name;
    double value;
};
using TweenValues = std::vector<TweenValue>;

struct TweenOptions {
    double delay = 0;  // seconds
    Ease ease = ease::defaultEase;
    std::function<void()> onComplete;
};

class TweenEngine {
public:
    // The engine the frame loop advances.
    static TweenEngine& main();

    // Moves each property from its value when the delay ends to `values`.
    TweenId to(std::weak_ptr<PropertyTarget> target, double seconds, const TweenValues& values,
               TweenOptions options = {});
    // Sets each property to `values` at once and moves it back to its value before the call.
    TweenId from(std::weak_ptr<PropertyTarget> target, double seconds, const TweenValues& values,
                 TweenOptions options = {});

    void kill(TweenId id);
    void killTweensOf(const PropertyTarget* target);
    void killAll();
    bool isTweening(const PropertyTarget* target) const;
    size_t activeCount() const { return tweens_.size(); }

    // Called once per frame: moves every tween made before this call to `nowMs`,
    // in the order they were made; a tween that ends runs its completion before
    // the next one moves.
    void advance(int64_t nowMs);

private:
    struct Property {
        std::string name;
        double start;
        double end;
        bool owned = true;  // false once a newer tween took it over
    };
    struct Active {
        std::weak_ptr<PropertyTarget> target;
        const PropertyTarget* raw;  // identity only, never dereferenced
        std::vector<Property> properties;
        int64_t startMs;
        double durationMs;
        Ease ease;
        std::function<void()> onComplete;
        bool started = false;  // start values read (a `to` reads them when its delay ends)
    };

    TweenId add(std::weak_ptr<PropertyTarget> target, double seconds, const TweenValues& values, TweenOptions options,
                bool isFrom);
    void takeOver(const PropertyTarget* target, const std::vector<Property>& properties);

    std::map<TweenId, Active> tweens_;
    TweenId nextId_ = 1;
};

// The calls the game makes, on the main engine.
struct Tween {
    static TweenId to(std::weak_ptr<PropertyTarget> target, double seconds, const TweenValues& values,
                      TweenOptions options = {}) {
        return TweenEngine::main().to(std::move(target), seconds, values, std::move(options));
    }
    static TweenId from(std::weak_ptr<PropertyTarget> target, double seconds, const TweenValues& values,
                        TweenOptions options = {}) {
        return TweenEngine::main().from(std::move(target), seconds, values, std::move(options));
    }
    static void kill(TweenId id) { TweenEngine::main().kill(id); }
    static void killTweensOf(const PropertyTarget* target) { TweenEngine::main().killTweensOf(target); }
    static void killAll() { TweenEngine::main().killAll(); }
};

}  // namespace rt
