#pragma once
// How a game plugs into the program: the program builds the stage, the art,
// the clock and the frame loop, then calls `start` once before the first frame.
// The game provides `game/game_application.h` declaring
//     std::unique_ptr<app::Application> createGameApplication();
// which the program runs.
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "runtime/core/input.h"
#include "runtime/core/stage.h"
#include "runtime/time/frame_loop.h"

namespace rt::art {
class ArtLibrary;
}
namespace rt {
class ScreenRenderer;
}

namespace app {

struct AppContext {
    std::shared_ptr<rt::Stage> stage;
    rt::art::ArtLibrary* art = nullptr;  // null when the assets could not be loaded
    rt::InputRouter* input = nullptr;
    rt::FrameLoop* frameLoop = nullptr;
    // The command line; `options->services` holds the settings file, --set
    // overrides and folders for the game to build its services with.
    const Options* options = nullptr;
    // Ends the run after the current frame (the game's exit).
    std::function<void()> exit;
    // The device screen, for the game's settings of it.
    rt::ScreenRenderer* screen = nullptr;
};

class Application {
public:
    virtual ~Application() = default;
    virtual void start(AppContext& context) = 0;
    // The game's global state as one JSON object, for the driver's `state`.
    virtual nlohmann::json state() const = 0;
};

}  // namespace app
