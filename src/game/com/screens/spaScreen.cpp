/*
 * Binds the shared treatment engine to Repository::spaSteps and builds the screen from its SYMBOL
 * art, moving both callbacks on to the engine's constructor.
 */
#include "com/screens/spaScreen.h"

#include "com/data/Repository.h"
#include "com/utils/Assets.h"

namespace com::screens {

spaScreen::spaScreen(Callback addVillage, Callback destroyParent)
    : animEngine(data::Repository::spaSteps, std::move(addVillage), std::move(destroyParent)) {}

std::shared_ptr<spaScreen> spaScreen::create(Callback addVillage, Callback destroyParent) {
    return utils::Assets::make<spaScreen>(SYMBOL, std::move(addVillage), std::move(destroyParent));
}

}  // namespace com::screens
