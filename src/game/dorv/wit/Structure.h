#pragma once
// The bundle of one framework layer: its display root, screen manager and
// sound manager, and two slots its creator fills (`extra`, `dataManager`).
#include <any>
#include <functional>
#include <memory>

#include "dorv/force/Core.h"
#include "dorv/will/SoundManager.h"
#include "dorv/wit/DataManager.h"
#include "dorv/wit/ScreenManager.h"
#include "runtime/core/movie_clip.h"

namespace dorv::force {
class CoreMovieClip;
class PillarClip;
}  // namespace dorv::force

namespace dorv::wit {

class Structure : public rt::MovieClip {
public:
    using PillarClass = std::function<std::shared_ptr<force::Core>(int width, int height)>;
    static std::shared_ptr<force::Core> NORMAL_PILLAR(int width, int height);

    Structure(int width, int height, const PillarClass& pillar_class = &Structure::NORMAL_PILLAR);
    std::string className() const override { return "Structure"; }

    std::shared_ptr<force::CoreMovieClip> createCoreClip();
    std::shared_ptr<force::PillarClip> createGameClip();
    // A debug marker: a cross 50 units wide at (x, y).
    static void addCross(rt::DisplayObjectContainer& parent, double x, double y, uint32_t color = 0xFF00FF);

    std::shared_ptr<force::Core> pillar;
    std::unique_ptr<ScreenManager> screenManager;
    std::shared_ptr<will::SoundManager> soundManager;
    std::any extra;
    std::shared_ptr<DataManager> dataManager;
};

}  // namespace dorv::wit
