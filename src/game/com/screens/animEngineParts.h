/*
 * Gathers string keys and small inline helpers for hit tests, scaling, child lookup and tool
 * checks. The helpers keep no state of their own, so they can be called in any order.
 */
#pragma once
// What the treatment engine's source files share: its sound and state names
// and small helpers over display objects.
#include <memory>
#include <string>

#include "com/sounds/FxSound.h"
#include "runtime/core/display_object_container.h"
#include "runtime/core/movie_clip.h"
#include "runtime/time/tween.h"

namespace com::screens::anim_engine {

inline constexpr const char* CREAM_SOUND = "cremaMp3";
inline constexpr const char* SHOWER_SOUND = "dusMp3";
inline constexpr const char* TRAIL_SOUND = "liliacMp3";
inline constexpr const char* CHECK_SOUND = "clingMp3";
inline constexpr const char* FACIAL_STATE = "cleanupScreen";
inline constexpr const char* SPA_STATE = "spaScreen";
inline constexpr const char* PULL_HINT = "pullHint";

// The weak pointer does not keep the object alive, so a holder of it must cope with the object
// being gone.
inline std::weak_ptr<rt::PropertyTarget> tweenTarget(const std::shared_ptr<rt::DisplayObject>& object) {
    return object;
}

// Exact match on the three names: "dus" or "dus4" gives false.
inline bool isShower(const std::string& tool) { return tool == "dus1" || tool == "dus2" || tool == "dus3"; }

inline bool overlaps(const rt::DisplayObject& a, const rt::DisplayObject& b) { return a.hitTestObject(b); }

inline void loopSound(const std::string& name) { sounds::FxSound::playLogged(name); }

// Gives null when the parent is not a container, so callers must test the result.
inline std::shared_ptr<rt::MovieClip> childClip(const rt::DisplayObject& parent, const std::string& name) {
    const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&parent);
    return container ? container->getChildByNameAs<rt::MovieClip>(name) : nullptr;
}

inline void setScale(rt::DisplayObject& object, double scale) {
    object.setScaleX(scale);
    object.setScaleY(scale);
}

}  // namespace com::screens::anim_engine
