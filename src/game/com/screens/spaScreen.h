#pragma once
// The spa: four masks, sparkles, three showers, the towel and the massage.
// The treatment engine over its own art and step table; it leaves to the
// village by the menu bar's back button.
#include <memory>

#include "com/screens/animEngine.h"

namespace com::screens {

class spaScreen : public animEngine {
public:
    static constexpr const char* SYMBOL = "spaScreen";

    // The callbacks add the village and remove this screen.
    spaScreen(Callback addVillage, Callback destroyParent);
    static std::shared_ptr<spaScreen> create(Callback addVillage, Callback destroyParent);
    std::string className() const override { return "spaScreen"; }
};

}  // namespace com::screens
