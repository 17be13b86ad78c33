/*
 * Ties the five leaf symbols to their door events and lets each leaf announce its door when its
 * animation arrives at the opened frame. bindTo looks that frame up once for each symbol and
 * stores it with the event type in a factory, so a leaf made later needs no access to the art
 * library.
 */
#include "com/screens/DoorLeaf.h"

#include <array>
#include <utility>

#include "com/utils/MyEvent.h"
#include "runtime/art/art_library.h"
#include "runtime/core/display_object_container.h"

namespace com::screens {

using utils::MyEvent;

DoorLeaf::DoorLeaf(std::string doorType, int openedFrame) : doorType_(std::move(doorType)) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(openedFrame, [this] { announce(); });
}

void DoorLeaf::announce() {
    // Stops before the event goes out, so the leaf is already at rest when listeners run.
    stop();
    auto* door = parent();
    auto* map = door ? door->parent() : nullptr;
    // A leaf without a door clip or a map above it stops but announces nothing.
    if (!map) return;
    MyEvent event(doorType_);
    map->dispatchEvent(event);
}

void DoorLeaf::bindTo(rt::art::ArtLibrary& library) {
    static constexpr std::array<std::pair<const char*, const char*>, 5> leaves = {{
        {"doorLeafBride", MyEvent::DOOR_BRIDE_SELECTED},
        {"doorLeafMakeup", MyEvent::DOOR_MAKEUP_SELECTED},
        {"doorLeafDressup", MyEvent::DOOR_DRESSUP_SELECTED},
        {"doorLeafPhoto", MyEvent::DOOR_PHOTO_SELECTED},
        {"doorLeafGame", MyEvent::DOOR_GAME_SELECTED},
    }};
    for (const auto& [symbol, type] : leaves) {
        std::vector<int> frames = library.hookFrames(symbol, OPENED_HOOK);
        int opened = frames.empty() ? kDefaultOpenedFrame : frames.front();
        // A named local string gives each factory its own copy of the type to capture.
        std::string doorType = type;
        library.classes().bind(symbol, [doorType, opened] { return std::make_shared<DoorLeaf>(doorType, opened); });
    }
}

}  // namespace com::screens
