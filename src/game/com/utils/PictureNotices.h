#pragma once
// The notices shown after a picture is taken: each is a two-frame clip shown
// at frame 2 on top of its screen for 3000 ms, then faded out over 1 s and
// removed. Every notice keeps its own timer and fade, also when a later one
// has been shown since.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/core/display_object_container.h"
#include "runtime/core/movie_clip.h"
#include "runtime/time/timer.h"
#include "runtime/time/tween.h"

namespace com::utils {

class PictureNotices {
public:
    static constexpr int64_t kShownMs = 3000;
    static constexpr double kFadeSeconds = 1;

    PictureNotices() = default;
    PictureNotices(const PictureNotices&) = delete;
    PictureNotices& operator=(const PictureNotices&) = delete;
    ~PictureNotices() { dropAll(); }

    // Adds the symbol on top of `screen` at its frame 2 and starts its time;
    // null (logged) when the art lacks it.
    std::shared_ptr<rt::MovieClip> show(rt::DisplayObjectContainer& screen, std::string_view symbol);
    // Takes every notice off its screen, waiting or fading, with its timer and fade.
    void dropAll();

    // Notices shown and not yet faded out, oldest first.
    std::vector<std::shared_ptr<rt::MovieClip>> shown() const;
    size_t count() const { return notices_.size(); }

private:
    struct Notice {
        std::shared_ptr<rt::MovieClip> clip;
        std::unique_ptr<rt::Timer> timer;  // null once it fired
        rt::TweenId fade = 0;
    };

    void fade(const rt::MovieClip* key);
    void drop(const rt::MovieClip* key);

    std::vector<Notice> notices_;
};

}  // namespace com::utils
