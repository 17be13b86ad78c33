/*
 * Connects the program's context to the game and reports the game's state as JSON. On start, the
 * settings and device services come first, then art and sound, then the network, ad and exit
 * hooks, and last DocumentClass::start, which creates the root on the stage. Much of this is
 * handed over through static members of other classes, so the order of the steps matters and the
 * state report can read those members without holding the objects itself. The destructor takes the
 * root off the stage before it resets the global state.
 */
#include "game_application.h"

#include <variant>

#include "BuildSettings.h"
#include "ClassBindings.h"
#include "DocumentClass.h"
#include "GameState.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/sounds/SoundPlayer.h"
#include "com/utils/Assets.h"
#include "dorv/will/SoundManager.h"
#include "runtime/ads/ad_networks_simulated.h"
#include "runtime/art/art_library.h"
#include "runtime/render/screen_renderer.h"
#include "runtime/services/services.h"
#include "runtime/services/sound_silent.h"

using com::data::Repository;
using nlohmann::json;

namespace {

// An unset optional becomes JSON null, which keeps it apart from a text that is set but empty.
json optionalText(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

// Turns one record into plain JSON. Paint lists and pictures are cut down to their sizes, so a
// paint list of 12 commands becomes {"paintCommands": 12}. A null picture stays in the output as
// null, while a value of none of the four tested types would add no key.
json recordJson(const com::data::BrideRecord& record) {
    json out = json::object();
    for (const auto& [key, value] : record) {
        if (auto* n = std::get_if<int>(&value)) out[key] = *n;
        else if (auto* b = std::get_if<bool>(&value)) out[key] = *b;
        else if (auto* paint = std::get_if<com::data::PaintRecord>(&value))
            out[key] = {{"paintCommands", paint->size()}};
        else if (auto* picture = std::get_if<rt::BitmapDataPtr>(&value))
            out[key] =
                *picture ? json{{"width", (*picture)->width()}, {"height", (*picture)->height()}} : json(nullptr);
    }
    return out;
}

json repositoryJson() {
    json houses = json::array();
    for (const auto& house : Repository::HOUSES)
        houses.push_back({{"nume", house.nume}, {"unloacked", house.unloacked}});
    // Locking the weak reference once keeps the screen alive until the JSON is built, so it cannot
    // vanish between the test and the className() call. A screen that is already gone is reported
    // as null.
    auto gameScreen = Repository::GAME_SCREEN.lock();
    return {
        {"GAME_STATE", Repository::GAME_STATE},
        {"GAME_STATE_TEMP", optionalText(Repository::GAME_STATE_TEMP)},
        {"quenMoregamesScreen", optionalText(Repository::quenMoregamesScreen)},
        {"GAME_SCREEN", gameScreen ? json(gameScreen->className()) : json(nullptr)},
        {"BACK_KEY_READY", Repository::BACK_KEY_READY},
        {"STAGE_REF", !Repository::STAGE_REF.expired()},
        {"ration", Repository::ration ? json(*Repository::ration) : json(nullptr)},
        {"gameId", Repository::gameId},
        {"persSelected", Repository::persSelected},
        {"tempPersSelected", Repository::tempPersSelected},
        {"PERS1", recordJson(Repository::PERS1)},
        {"PERS2", recordJson(Repository::PERS2)},
        {"PERS3", recordJson(Repository::PERS3)},
        {"TOTAL_ELEMENTS_ARRAY", Repository::TOTAL_ELEMENTS_ARRAY},
        {"FX_VOLUME", Repository::FX_VOLUME},
        {"MUSIC_VOLUME", Repository::MUSIC_VOLUME},
        {"firstSetup", Repository::firstSetup},
        {"showTutorial", Repository::showTutorial},
        {"tutorialAvailable", Repository::tutorialAvailable},
        {"chooseYourCharacterTextAvailable", Repository::chooseYourCharacterTextAvailable},
        {"sliderVerticalVisible", Repository::sliderVerticalVisible},
        {"oldX", Repository::oldX},
        {"symbolName", optionalText(Repository::symbolName)},
        {"myElement", optionalText(Repository::myElement)},
        {"myNumber", Repository::myNumber},
        {"popupOpen", Repository::popupOpen},
        {"HOUSES", houses},
    };
}

// Banner, interstitial and video each take a pair in the same order: whether the network fills,
// then its delay in milliseconds. Video also has a separate flag for being supported at all.
rt::ads::SimulatedAdConfig simulatedAdNetworks(const rt::Settings& settings) {
    rt::ads::SimulatedAdConfig config;
    config.banner = {settings.flag(BuildSettings::AD_BANNER_NETWORK_FILLS),
                     settings.integer(BuildSettings::AD_BANNER_NETWORK_DELAY_MS)};
    config.interstitial = {settings.flag(BuildSettings::AD_INTERSTITIAL_NETWORK_FILLS),
                           settings.integer(BuildSettings::AD_INTERSTITIAL_NETWORK_DELAY_MS)};
    config.video = {settings.flag(BuildSettings::AD_VIDEO_NETWORK_FILLS),
                    settings.integer(BuildSettings::AD_VIDEO_NETWORK_DELAY_MS)};
    config.videoSupported = settings.flag(BuildSettings::AD_VIDEO_NETWORK_SUPPORTED);
    return config;
}

rt::SoundTable soundTable(const rt::art::ArtLibrary* art) {
    rt::SoundTable table;
    // Without an art library the table stays empty, and the sound systems are still built from it.
    if (art)
        for (auto& [name, file] : art->soundFiles()) table.emplace(name, file);
    return table;
}

}  // namespace

GameApplication::~GameApplication() {
    // The parent shares ownership of the root, so resetting root_ alone would leave it on the
    // stage. Releasing it before the global state and the sound player are reset lets its teardown
    // still find both. root_ is null when start() never ran.
    if (root_ && root_->parent()) root_->parent()->removeChild(root_.get());
    root_.reset();
    resetGameState();
    com::sounds::SoundPlayer::useSystem(nullptr);
}

void GameApplication::start(rt::AppContext& context) {
    auto settings = std::make_shared<rt::Settings>(BuildSettings::defaults());
    rt::DeviceServiceConfig config;
    if (const rt::ApplicationOptions* options = context.options) {
        // The options are laid over the defaults before any setting is read. Reading a value above
        // this point, such as the installed apps or the cache size, would miss what the caller
        // passed in.
        rt::applySettingsOptions(*settings, options->services);
        config.dataDir = options->dataDir;
        config.picturesDir = options->picturesDir;
        config.headless = options->headless;
    }
    config.installedApps = settings->textList(BuildSettings::INSTALLED_APPS);
    if (context.screen) context.screen->setCacheMegabytes(settings->number(BuildSettings::RENDER_CACHE_MB));
    // The settings object is shared with the services, so code that later asks rt::services() for
    // settings sees the values merged above.
    rt::installServices(rt::makeDeviceServices(settings, config));
    Repository::gameId = settings->text(BuildSettings::APPLICATION_ID);

    if (context.art) bindGameClasses(*context.art);
    com::utils::Assets::use(context.art);
    rt::SoundTable sounds = soundTable(context.art);
    std::shared_ptr<rt::SoundSystem> soundSystem;
    // A headless run gets the silent system, built from the same sound table as the device one.
    // Either way, a single system is shared by SoundPlayer and SoundManager below.
    if (config.headless) soundSystem = std::make_shared<rt::SilentSoundSystem>(sounds);
    else soundSystem = rt::makeDeviceSoundSystem(sounds);
    com::sounds::SoundPlayer::useSystem(soundSystem);
    dorv::will::SoundManager::useSystem(soundSystem);

    // These static hooks must be set before DocumentClass::start, so that the root and whatever it
    // creates find them in place.
    DocumentClass::http = std::make_shared<rt::HttpClient>();
    DocumentClass::adNetworks = rt::ads::makeSimulatedAdNetworks(context.stage, simulatedAdNetworks(*settings));
    DocumentClass::exitApplication = context.exit;
    root_ = DocumentClass::start(context.stage);
}

json GameApplication::state() const {
    json out{{"Repository", repositoryJson()},
             {"DocumentClass",
              {{"wr", DocumentClass::wr},
               {"hr", DocumentClass::hr},
               {"myFreeElements", DocumentClass::myFreeElements},
               {"networkAvailable", DocumentClass::networkAvailable()},
               {"myQuen", DocumentClass::myQuen != nullptr}}}};
    // Before start() there is no root, so the controller and the screen are both null: "screen" is
    // then null and "quitDialog" false, and the call still succeeds.
    const codeIgniter* controller = root_ ? root_->controller().get() : nullptr;
    auto screen = controller ? controller->currentScreen() : nullptr;
    out["screen"] = screen ? json(screen->className()) : json(nullptr);
    out["quitDialog"] = controller && controller->quitDialog() != nullptr;
    return out;
}

// The caller receives the game through the rt::Application interface and needs no knowledge of
// GameApplication.
std::unique_ptr<rt::Application> rt::createGameApplication() { return std::make_unique<GameApplication>(); }
