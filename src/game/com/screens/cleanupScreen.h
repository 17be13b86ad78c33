#pragma once
// The facial: masks, pimples and their shadows, the star, tweezers, brow wax, sparkles and showers.
// The treatment engine over its own art and step table; it leaves to the
// village by the menu bar's back button.
#include <memory>

#include "com/screens/animEngine.h"

namespace com::screens {

class cleanupScreen : public animEngine {
public:
    static constexpr const char* SYMBOL = "cleanupScreen";

    // The callbacks add the village and remove this screen.
    cleanupScreen(Callback addVillage, Callback destroyParent);
    static std::shared_ptr<cleanupScreen> create(Callback addVillage, Callback destroyParent);
    std::string className() const override { return "cleanupScreen"; }
};

}  // namespace com::screens
