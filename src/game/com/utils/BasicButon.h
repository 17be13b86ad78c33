#pragma once
// Base of the art's press buttons: shrinks while pressed, and on its first
// arrival on the stage moves out to the nearer real screen edge on screens
// wider than the 9:16 canvas, and up by 90 in the canvas's upper half.
#include <array>
#include <string_view>

#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"

namespace rt {
class Stage;
}

namespace com::utils {

class BasicButon : public rt::MovieClip {
public:
    // Dialog buttons, the menu bar's toggle and the bride clips stay where the art puts them.
    static constexpr std::array<std::string_view, 6> kExemptNames = {"yesBtn",   "noBtn",    "menuBtn",
                                                                     "pers1Btn", "pers2Btn", "pers3Btn"};
    static constexpr double kRiseInUpperHalf = 90;

    BasicButon();
    std::string className() const override { return "BasicButon"; }

    void onAddedToStage(rt::Event& event);
    void onButtonClicked(rt::MouseEvent& event);

    // The pinning rule: out by the side margin on the object's side of the
    // stage's middle (the margin of DocumentClass), and up by 90 when above the middle or when `alwaysRise`.
    static void pinToEdge(rt::DisplayObject& object, const rt::Stage& stage, bool alwaysRise);

private:
    void onPressed(rt::MouseEvent& event);
    void onReleasedOff(rt::MouseEvent& event);
    void onRemovedFromStage(rt::Event& event);
};

}  // namespace com::utils
