#pragma once
// One step of a treatment: the tool and how the treatment engine drives it.
#include <string>

namespace com::data {

struct StepRow {
    std::string nume;              // tool name; every art name of the step is built from it
    bool flip = false;             // held tool mirrors itself on one half of the screen
    bool animBtn = false;          // the page's "<nume>Anim" clip plays while the tool is picked up
    bool animDown = false;         // the button's `animDown` child jumps to its end at pick-up
    double dragRotation = 0;       // degrees while held
    bool animDraged = false;       // the button's `anim` child plays while held
    std::string specialAnimation;  // "none", "removeObject" or "trail"
    int animationType = 0;         // kind of tool, 1 to 7

    bool operator==(const StepRow&) const = default;
};

}  // namespace com::data
