#pragma once
// Everything one run of the program holds: the stage at the device's size, the
// art, input routing, the frame loop and the screen, with the game started on them.
#include <memory>

#include "app/command_line.h"
#include "runtime/app/application.h"
#include "runtime/core/input.h"
#include "runtime/core/stage.h"
#include "runtime/render/screen_renderer.h"
#include "runtime/time/frame_loop.h"

namespace rt::art {
class ArtLibrary;
}

namespace app {

class AppRuntime {
public:
    explicit AppRuntime(const Options& options);
    ~AppRuntime();
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    // Builds the application and calls its start (once).
    void start();

    rt::Stage& stage() { return *stage_; }
    rt::InputRouter& input() { return input_; }
    rt::FrameLoop& frameLoop() { return loop_; }
    rt::ScreenRenderer& screen() { return screen_; }
    // Draws the stage into the screen. The window draws every frame; headless
    // runs draw only when someone looks (see HeadlessDriver).
    void drawScreen() { screen_.render(*stage_); }
    const rt::Application& application() const { return *application_; }

    // Stage units of a device pixel.
    rt::Point deviceToStage(double px, double py) const;
    // Set by the game's exit; the window and driver end the run when they see it.
    bool exitRequested() const { return exitRequested_; }

private:
    Options options_;
    rt::ApplicationOptions gameOptions_;
    std::shared_ptr<rt::Stage> stage_;
    std::unique_ptr<rt::art::ArtLibrary> art_;
    rt::InputRouter input_;
    rt::FrameLoop loop_;
    rt::ScreenRenderer screen_;
    std::unique_ptr<rt::Application> application_;
    rt::AppContext context_;
    bool exitRequested_ = false;
};

}  // namespace app
