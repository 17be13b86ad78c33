#include "com/particleEffect/ParticleArt.h"

#include "runtime/art/art_library.h"
#include "runtime/core/display_object_container.h"

namespace com::particleEffect {

namespace {
const rt::art::ArtLibrary* gLibrary = nullptr;
}

void ParticleArt::use(const rt::art::ArtLibrary* library) { gLibrary = library; }

rt::DisplayObjectPtr ParticleArt::create(std::string_view linkageName) {
    if (!gLibrary) return nullptr;
    rt::DisplayObjectPtr sprite = gLibrary->create(linkageName);
    if (!sprite) return nullptr;
    sprite->setMouseEnabled(false);
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(sprite.get())) container->setMouseChildren(false);
    return sprite;
}

}  // namespace com::particleEffect
