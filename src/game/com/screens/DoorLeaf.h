#pragma once
// The announcing leaf of a village door: it rests at frame 1; told to play,
// it swings open and, at the frame the art marks "opened", stops and sends its
// door's MyEvent on its grandparent (leaf, door clip, map).
#include <string>

#include "runtime/core/movie_clip.h"

namespace rt::art {
class ArtLibrary;
}

namespace com::screens {

class DoorLeaf : public rt::MovieClip {
public:
    static constexpr const char* OPENED_HOOK = "opened";
    static constexpr int kDefaultOpenedFrame = 20;

    DoorLeaf(std::string doorType, int openedFrame);
    std::string className() const override { return "DoorLeaf"; }

    const std::string& doorType() const { return doorType_; }

    // Binds the five leaf symbols of the art to this class, each with its door's type.
    static void bindTo(rt::art::ArtLibrary& library);

private:
    void announce();

    std::string doorType_;
};

}  // namespace com::screens
