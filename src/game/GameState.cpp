#include "GameState.h"

#include <functional>
#include <vector>

#include "DocumentClass.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/screens/gameScreen.h"
#include "com/utils/CustomSliderVertical.h"
#include "quen_store/QUENStore.h"
#include "quen_store/roulette/DateService.h"

namespace {

using com::data::Repository;

// Puts a field back at the value it holds now. Made during the program's
// static initialisation, after the headers' fields (inline, so initialised
// before anything defined after their inclusion here), so "now" is the first
// value, written once, where the field is declared.
template <class T>
std::function<void()> firstValueOf(T& field) {
    return [&field, first = field] { field = first; };
}

const std::vector<std::function<void()>> kFirstValues = {
    firstValueOf(Repository::GAME_STATE),
    firstValueOf(Repository::GAME_STATE_TEMP),
    firstValueOf(Repository::quenMoregamesScreen),
    firstValueOf(Repository::GAME_SCREEN),
    firstValueOf(Repository::BACK_KEY_READY),
    firstValueOf(Repository::STAGE_REF),
    firstValueOf(Repository::ration),
    firstValueOf(Repository::gameId),
    firstValueOf(Repository::persSelected),
    firstValueOf(Repository::tempPersSelected),
    firstValueOf(Repository::PERS1),
    firstValueOf(Repository::PERS2),
    firstValueOf(Repository::PERS3),
    firstValueOf(Repository::TOTAL_ELEMENTS_ARRAY),
    firstValueOf(Repository::FX_VOLUME),
    firstValueOf(Repository::MUSIC_VOLUME),
    firstValueOf(Repository::firstSetup),
    firstValueOf(Repository::showTutorial),
    firstValueOf(Repository::tutorialAvailable),
    firstValueOf(Repository::chooseYourCharacterTextAvailable),
    firstValueOf(Repository::sliderVerticalVisible),
    firstValueOf(Repository::oldX),
    firstValueOf(Repository::symbolName),
    firstValueOf(Repository::myElement),
    firstValueOf(Repository::myNumber),
    firstValueOf(Repository::popupOpen),
    firstValueOf(Repository::HOUSES),
    firstValueOf(DocumentClass::wr),
    firstValueOf(DocumentClass::hr),
    firstValueOf(DocumentClass::myCookie),
    firstValueOf(DocumentClass::myCookieElements),
    firstValueOf(DocumentClass::myFreeElements),
    firstValueOf(codeIgniter::myTrackManager),
    firstValueOf(codeIgniter::fromIntro),
    firstValueOf(com::screens::gameScreen::SCORE_POINTS),
    firstValueOf(com::screens::gameScreen::currentScreen),
    firstValueOf(com::screens::gameScreen::previousScreen),
    firstValueOf(com::utils::CustomSliderVertical::botLimit),
    firstValueOf(com::utils::CustomSliderVertical::topLimit),
    firstValueOf(com::utils::CustomSliderVertical::centralDifference),
    firstValueOf(ads::adManager::StageFullScreenWidth),
    firstValueOf(ads::adManager::StageFullScreenHeight),
    firstValueOf(ads::adManager::StageWidth),
    firstValueOf(ads::adManager::StageHeight),
    firstValueOf(quen_store::QUENStore::popup_font),
    firstValueOf(quen_store::roulette::DateService::timeOutMs),
};

}  // namespace

void resetGameState() {
    // The services first: they stop their monitors and timers before their fields go.
    DocumentClass::releaseServices();
    for (const auto& restore : kFirstValues) restore();
}
