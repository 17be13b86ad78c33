#pragma once
// How a game plugs into a program: the program builds the stage, the art, the
// clock and the frame loop, then calls `start` once before the first frame.
// The game defines `rt::createGameApplication()`, which the program calls; the
// program's own options (scripts, the monkey, store dumps) stay its own.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/core/input.h"
#include "runtime/core/stage.h"
#include "runtime/services/settings_options.h"
#include "runtime/time/frame_loop.h"

namespace rt::art {
class ArtLibrary;
}

namespace rt {

class ScreenRenderer;

// What the game builds its services with.
struct ApplicationOptions {
    ServiceOptions services;  // the settings file and the --set overrides
    std::string dataDir;      // stores
    std::string picturesDir;  // gallery pictures
    bool headless = false;    // no window, no audio device, links only logged
};

struct AppContext {
    std::shared_ptr<Stage> stage;
    art::ArtLibrary* art = nullptr;  // null when the assets could not be loaded
    InputRouter* input = nullptr;
    FrameLoop* frameLoop = nullptr;
    const ApplicationOptions* options = nullptr;
    // Ends the run after the current frame (the game's exit).
    std::function<void()> exit;
    // The device screen, for the game's settings of it.
    ScreenRenderer* screen = nullptr;
};

class Application {
public:
    virtual ~Application() = default;
    virtual void start(AppContext& context) = 0;
    // The game's global state as one JSON object, for the driver's `state`.
    virtual nlohmann::json state() const = 0;
};

std::unique_ptr<Application> createGameApplication();

}  // namespace rt
