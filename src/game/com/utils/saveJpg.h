#pragma once
// The gallery capture: a picture of a screen's design area, on white, added to
// the device's photo gallery.
#include <string>

namespace rt {
class DisplayObject;
}

namespace com::utils {

class saveJpg {
public:
    saveJpg() = delete;

    // Draws `clip` as it stands now (hidden children left out) into a width x
    // height picture from its own origin; anything in the side margins falls
    // outside. True when the gallery took the picture; a refusal is logged.
    static bool createJPG(int quality, int width, int height, const rt::DisplayObject& clip,
                          const std::string& pictureName);
};

}  // namespace com::utils
