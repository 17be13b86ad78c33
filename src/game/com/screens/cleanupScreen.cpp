/*
 * Passes the repository's facial step table and the two exit callbacks to the treatment engine,
 * and adds no behaviour beyond creating the screen from its symbol.
 */
#include "com/screens/cleanupScreen.h"

#include "com/data/Repository.h"
#include "com/utils/Assets.h"

namespace com::screens {

cleanupScreen::cleanupScreen(Callback addVillage, Callback destroyParent)
    : animEngine(data::Repository::cleanupSteps, std::move(addVillage), std::move(destroyParent)) {}

std::shared_ptr<cleanupScreen> cleanupScreen::create(Callback addVillage, Callback destroyParent) {
    return utils::Assets::make<cleanupScreen>(SYMBOL, std::move(addVillage), std::move(destroyParent));
}

}  // namespace com::screens
