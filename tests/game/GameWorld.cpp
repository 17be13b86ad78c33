/*
 * Puts together a game that a test can run by hand and takes it apart again. The constructor
 * installs the clock, services, frame hooks, art and sound, and only then starts the game, whose
 * code uses them. The destructor takes the game down before it withdraws the sound system and the
 * services. Clock, services, timers and sound system are shared by the whole process, so worlds
 * should follow one another and not overlap.
 */
#include "GameWorld.h"
#include "ShippedArt.h"

#include "BuildSettings.h"
#include "ClassBindings.h"
#include "GameState.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/sounds/SoundPlayer.h"
#include "com/utils/Assets.h"
#include "runtime/render/display_path.h"
#include "runtime/time/scheduler.h"
#include "runtime/time/tween.h"

using com::data::Repository;

namespace gametest {

namespace {

// Every host on a closed loopback port, so that no test reaches another machine.
nlohmann::json loopbackSettings() {
    nlohmann::json settings = BuildSettings::defaults();
    for (const char* host : {BuildSettings::CONNECTIVITY_PROBE_URL, BuildSettings::ADS_HOST, BuildSettings::CONFIG_HOST,
                             BuildSettings::MORE_GAMES_MONITOR_URL, BuildSettings::FRAMEWORK_BASE_URL})
        settings[host] = "http://127.0.0.1:9/";
    return settings;
}

}  // namespace

rt::art::ArtLibrary& art() { return shippedArt(); }

rt::SoundTable testSounds(std::initializer_list<std::string> names) {
    rt::SoundTable table;
    for (const std::string& name : names)
        table.emplace(name, std::filesystem::path(LIRABELLE_TEST_DATA) / "sounds/tone3200ms.ogg");
    return table;
}

// A fresh run: the game's state and the runtime's timers and tweens.
void startFreshRun() {
    resetGameState();
    rt::Tween::killAll();
    rt::Scheduler::main().reset();
}

// Members are set up in the order the class declares them, which is why the stage exists when the
// input router takes it.
GameWorld::GameWorld(const Options& options)
    : device(options.device),
      services(rt::makeTestServices(loopbackSettings())),
      stage(std::make_shared<rt::Stage>(720, 1280)),
      input(stage),
      loop(30) {
    rt::setClock(clock);
    startFreshRun();
    services.services.stores = std::make_shared<rt::StoreRegistry>(device);
    rt::installServices(services.services);
    stage->setFullScreenSize(options.deviceWidth, options.deviceHeight);
    // The hooks run game code on entering a frame, then the timelines, then the exit handlers. The
    // fourth hook stays empty.
    loop.setHooks({[] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); },
                   [this] { stage->advanceTimelines(); },
                   [] { rt::broadcastFrameEvent(rt::Event::EXIT_FRAME); },
                   {}});
    bindGameClasses(art());
    com::utils::Assets::use(&art());
    sound = std::make_shared<rt::SilentSoundSystem>(testSounds({"gameSoundMp3"}));
    com::sounds::SoundPlayer::useSystem(sound);
    DocumentClass::exitApplication = [this] { ++exits; };
    // Without a start the root stays null, and controller() and screenClass(), which go through
    // it, must not be called.
    if (options.start) root = DocumentClass::start(stage);
}

GameWorld::~GameWorld() {
    stage->removeChildren();
    root.reset();
    startFreshRun();
    com::sounds::SoundPlayer::useSystem(nullptr);
    rt::installServices({});
}

void GameWorld::frames(int n) { loop.frames(*clock, n); }

bool GameWorld::tapOn(const std::string& path) {
    rt::DisplayObjectPtr target = rt::findByPath(*stage, path);
    if (!target) return false;
    // Only the visible part counts, so a partly covered or clipped object is tapped where it
    // shows. A rectangle at x 100 with width 60 is hit at 130.
    rt::Rectangle shown = rt::visibleStageRect(*target, *stage);
    if (shown.isEmpty()) return false;
    rt::Point middle{shown.x + shown.width / 2, shown.y + shown.height / 2};
    input.touchDown(middle);
    input.touchUp(middle);
    return true;
}

codeIgniter& GameWorld::controller() const { return *root->controller(); }

std::string GameWorld::screenClass() const {
    auto screen = controller().currentScreen();
    return screen ? screen->className() : "";
}

}  // namespace gametest
