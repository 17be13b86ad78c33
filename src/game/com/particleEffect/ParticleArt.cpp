/*
 * Creates a sprite by name and switches off its mouse input; a container needs its children
 * switched off as well, since they would otherwise still receive taps.
 */
#include "com/particleEffect/ParticleArt.h"

#include "com/utils/Assets.h"
#include "runtime/core/display_object_container.h"

namespace com::particleEffect {

rt::DisplayObjectPtr ParticleArt::create(std::string_view linkageName) {
    rt::DisplayObjectPtr sprite = utils::Assets::create(linkageName);
    if (!sprite) return nullptr;
    sprite->setMouseEnabled(false);
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(sprite.get())) container->setMouseChildren(false);
    return sprite;
}

}  // namespace com::particleEffect
