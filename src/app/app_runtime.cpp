#include "app/app_runtime.h"

#include <filesystem>

#include "runtime/art/art_library.h"
#include "runtime/core/event_dispatcher.h"
#include "runtime/core/log.h"
#include "runtime/services/random.h"

namespace app {
namespace {

std::shared_ptr<rt::Stage> makeStage(const Options& o) {
    auto stage = std::make_shared<rt::Stage>(720, 1280);
    stage->setFullScreenSize(o.deviceWidth, o.deviceHeight);
    stage->setScaleMode(rt::StageScaleMode::ShowAll);
    stage->setAlign(rt::StageAlign::Center);
    return stage;
}

std::unique_ptr<rt::art::ArtLibrary> loadArt(const std::string& dir) {
    namespace fs = std::filesystem;
    // With the error code, exists reports a folder that cannot be read as absent instead of
    // throwing.
    std::error_code ec;
    if (dir.empty() || !fs::exists(fs::path(dir) / "library.json", ec)) {
        // The game runs on without art; every symbol it asks for is then missing.
        rt::trace("ERROR: art: no library.json in \"" + dir + "\"");
        return nullptr;
    }
    return std::make_unique<rt::art::ArtLibrary>(rt::art::ArtLibrary::load(dir));
}

}  // namespace

AppRuntime::AppRuntime(const Options& options)
    : options_(options),
      gameOptions_{options.services, options.dataDir, options.picturesDir, options.headless},
      stage_(makeStage(options_)),
      art_(loadArt(options_.assetsDir)),
      input_(stage_),
      loop_(art_ && art_->frameRate() > 0 ? art_->frameRate() : rt::FrameLoop::kDefaultFrameRate),
      screen_(options_.deviceWidth, options_.deviceHeight, 0xFFFFFF) {
    stage_->setFrameRate(loop_.frameRate());
    // The game's next frame runs while this one's pixels are composited.
    screen_.setOverlapping(true);
    if (options_.seedGiven) rt::seedRandom(options_.seed);
    loop_.setHooks({
        [] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); },
        [this] { stage_->advanceTimelines(); },
        [] { rt::broadcastFrameEvent(rt::Event::EXIT_FRAME); },
        options_.headless ? std::function<void()>{} : [this] { drawScreen(); },
        // Content drawn from an earlier raster while its transform changed is rasterised anew a few
        // frames after the transform settles: those frames must run though nothing else moves.
        [this] { return rt::frameSubscribersAtRest() && stage_->timelinesAtRest() && !screen_.settling(); },
    });
}

AppRuntime::~AppRuntime() {
    // The tree goes before the services it may still reach.
    application_.reset();
    // Other owners may still hold the stage, so its children are removed explicitly.
    stage_->removeChildren();
}

void AppRuntime::start() {
    if (application_) return;
    application_ = rt::createGameApplication();
    context_ =
        rt::AppContext{stage_, art_.get(), &input_, &loop_, &gameOptions_, [this] { exitRequested_ = true; }, &screen_};
    application_->start(context_);
}

rt::Point AppRuntime::deviceToStage(double px, double py) const {
    return stage_->stageToDevice().inverted().apply({px, py});
}

}  // namespace app
