/*
 * Ties a display root to a screen manager and a sound manager, and makes clips from that root for
 * others. The root comes from a replaceable factory function, with a plain Pillar as the default.
 */
#include "dorv/wit/Structure.h"

#include "dorv/force/PillarClip.h"
#include "runtime/core/shape.h"

namespace dorv::wit {

std::shared_ptr<force::Core> Structure::NORMAL_PILLAR(int width, int height) {
    return std::make_shared<force::Pillar>(width, height);
}

// The screen manager's constructor already uses pillar through the reference to this object, so
// pillar must stay declared before screenManager.
Structure::Structure(int width, int height, const PillarClass& pillar_class)
    : pillar(pillar_class(width, height)),
      screenManager(std::make_unique<ScreenManager>(*this)),
      soundManager(std::make_shared<will::SoundManager>()) {
    pillar->soundManager = soundManager;
    addChild(pillar);
}

std::shared_ptr<force::CoreMovieClip> Structure::createCoreClip() { return pillar->coreclip(); }

std::shared_ptr<force::PillarClip> Structure::createGameClip() { return pillar->baseclip(); }

void Structure::addCross(rt::DisplayObjectContainer& parent, double x, double y, uint32_t color) {
    // Drawn around its own origin, from -25 to 25 on both axes, and then moved to the point.
    auto cross = std::make_shared<rt::Shape>();
    cross->graphics().lineStyle(2, color, 1);
    cross->graphics().moveTo(-25, 0);
    cross->graphics().lineTo(25, 0);
    cross->graphics().moveTo(0, -25);
    cross->graphics().lineTo(0, 25);
    cross->setX(x);
    cross->setY(y);
    parent.addChild(cross);
}

}  // namespace dorv::wit
