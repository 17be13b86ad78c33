#pragma once
// The screen manager of a bundle: its avatar clip in the bundle's root holds
// the screens' layer and a layer above it, and its events go through the avatar.
#include <memory>
#include <string>

#include "dorv/wit/BaseScreenManager.h"

namespace dorv::force {
class Core;
}

namespace dorv::wit {

class Structure;

class ScreenManager : public BaseScreenManager {
public:
    explicit ScreenManager(Structure& structure);

    std::shared_ptr<force::Core> getRoot() override { return pillar; }
    // The root redraws, so every scaled clip of the layer takes its device place.
    void refreshClips() override;
    void addChild(const rt::DisplayObjectPtr& display);
    void addChildAt(const rt::DisplayObjectPtr& display, int position);

    const std::shared_ptr<force::CoreMovieClip>& avatar() const { return _avatar; }
    // Refused with a trace and a stack trace: the avatar is the manager's own.
    void setAvatar(const std::shared_ptr<force::CoreMovieClip>& other);

    // Always a SpecialEvent on the avatar whose parameter is a list.
    void dispatchEvent(std::string_view type, std::optional<std::vector<std::any>> params = std::nullopt) override;
    void addEventListener(std::string_view type, const force::CoreListener& listener) override;
    void removeEventListener(std::string_view type, const force::CoreListener& listener) override;

    std::string toString() const { return "[object ScreenManager]"; }

    Structure* structure;
    std::shared_ptr<force::Core> pillar;

private:
    std::shared_ptr<force::CoreMovieClip> _avatar;
};

}  // namespace dorv::wit
