#pragma once
// The more-games panel as the game reaches it. Stands in for the panel until
// the cross-promotion package is built: it never becomes ready, so the game
// takes its offline routes (the store search, the quit dialog).
#include "runtime/core/movie_clip.h"

namespace more_games {

class MoreGames : public rt::MovieClip {
public:
    std::string className() const override { return "MoreGames"; }

    void start(double width, double height);
    bool isReady() const { return false; }
    // Closing sends the close event, as the panel does once it has gone.
    void close();
};

}  // namespace more_games
