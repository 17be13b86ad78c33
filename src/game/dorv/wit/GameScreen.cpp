/*
 * Stands a screen's avatar at the base centre of its manager's screen layer, shifts the content
 * back by the same amount, and takes the avatar out again on destroy.
 */
#include "dorv/wit/GameScreen.h"

#include "dorv/force/Core.h"
#include "dorv/wit/BaseScreenManager.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"

namespace dorv::wit {

GameScreen::GameScreen(BaseScreenManager& manager)
    : CoreScreen(manager), avatar(std::make_shared<force::PillarClip>(manager.getRoot())) {
    avatar->setName("avatar");
}

void GameScreen::create(BaseScreenManager& manager, int index) {
    auto root = manager.getRoot();
    avatar->setX(root->baseGameWidth / 2.0);
    avatar->setY(root->baseGameHeight / 2.0);
    rt::trace(rt::numberText(avatar->x()) + " " + rt::numberText(avatar->y()));
    avatar->setName("game_screen-" + className());
    manager.screenContainer->addChildAt(avatar, index);
    // At scale 1 the two offsets cancel: with a 640 x 960 base the avatar is at (320, 480) and the
    // container at (-320, -480), so content point (0, 0) meets the layer's origin.
    container->setX(-avatar->x());
    container->setY(-avatar->y());
    avatar->addChild(container);
}

void GameScreen::destroy() {
    if (auto* holder = avatar->parent()) holder->removeChild(avatar.get());
    avatar->removeAllEventListeners();
}

}  // namespace dorv::wit
