#pragma once
// What the flower catcher's screen switches between: the intro, the in-game
// controller, the pause and the end panel. Each is a clip of the art that
// holds the screen that made it, listens to its buttons once it is on the
// display, and ends those listeners in `destroy`.
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"

namespace com::screens {
class gameScreen;
}

namespace com::game {

class Panel : public rt::MovieClip {
public:
    explicit Panel(screens::gameScreen& screen) : screen_(screen) {}
    ~Panel() override { stopTaps(); }

    virtual void destroy() = 0;

protected:
    // Taps on the named child go to `fn`; logged when the art lacks it.
    template <class P>
    void onTap(std::string_view childName, void (P::*fn)(rt::MouseEvent&)) {
        auto button = findButton(childName);
        if (!button) return;
        button->addEventListener(rt::MouseEvent::CLICK, static_cast<P*>(this), fn);
        tapped_.push_back(button);
    }
    void stopTaps();
    // The screen's score, as decimal text, in the panel's `score_txt`.
    void showScore();
    // A back button: leaves the mini-game, the tap going no further.
    void onBack(rt::MouseEvent& event);
    rt::DisplayObjectPtr findButton(std::string_view childName) const;

    screens::gameScreen& screen_;

private:
    std::vector<rt::DisplayObjectPtr> tapped_;
};

}  // namespace com::game
