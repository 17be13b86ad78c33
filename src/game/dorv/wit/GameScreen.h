#pragma once
// A screen with content: its avatar, a scaled clip at the base centre of the
// layer, holds `container`, in which content is laid out in base coordinates,
// so that it shows centred on the device at the fit scale.
#include <memory>

#include "dorv/force/CoreMovieClip.h"
#include "dorv/force/PillarClip.h"
#include "dorv/wit/CoreScreen.h"

namespace dorv::wit {

class GameScreen : public CoreScreen {
public:
    explicit GameScreen(BaseScreenManager& manager);

    // Into the screen layer at `index`, 0 being beneath every screen already there.
    void create(BaseScreenManager& manager, int index = 0) override;
    // The avatar leaves and drops its listeners; the content stays in it.
    void destroy() override;

    std::shared_ptr<force::PillarClip> avatar;
    std::shared_ptr<force::CoreMovieClip> container = std::make_shared<force::CoreMovieClip>();
};

}  // namespace dorv::wit
