#pragma once
// The game started on a test stage: the shipped art, test services with an
// in-memory store that can outlive one world (for second starts), a silent
// sound system, a manual clock and the frame loop.
#include <memory>
#include <string>

#include "DocumentClass.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/input.h"
#include "runtime/core/stage.h"
#include "runtime/services/services.h"
#include "runtime/services/sound_silent.h"
#include "runtime/time/frame_loop.h"

class codeIgniter;

namespace gametest {

// Shared by every world of the test program.
rt::art::ArtLibrary& art();
// Names to one test sound of 3.2 s: enough for the players' tests.
rt::SoundTable testSounds(std::initializer_list<std::string> names);

// The game's state back to its first values, and the runtime's timers and tweens gone.
void startFreshRun();

class GameWorld {
public:
    struct Options {
        int deviceWidth = 720;
        int deviceHeight = 1280;
        std::shared_ptr<rt::MemoryStoreBackend> device = std::make_shared<rt::MemoryStoreBackend>();
        bool start = true;  // false: services and stage only, for tests that build parts by hand
    };
    GameWorld() : GameWorld(Options{}) {}
    explicit GameWorld(const Options& options);
    ~GameWorld();

    void frames(int n);
    // Down and up at the middle of the object's visible rectangle; false when it is not on screen.
    bool tapOn(const std::string& path);
    bool back() { return input.keyDown(rt::Keyboard::BACK); }

    codeIgniter& controller() const;
    std::string screenClass() const;

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::MemoryStoreBackend> device;
    rt::TestServices services;
    std::shared_ptr<rt::Stage> stage;
    rt::InputRouter input;
    rt::FrameLoop loop;
    std::shared_ptr<rt::SilentSoundSystem> sound;
    std::shared_ptr<DocumentClass> root;
    int exits = 0;
};

}  // namespace gametest
