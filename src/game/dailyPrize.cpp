/*
 * Runs a round of the daily prize from the draw to the award. The draw publishes a category and
 * its next item in Repository, and the object copies them before it opens the roulette of the
 * shared store. Control then comes back through two store events: the pick raises the saved
 * levels, and the close hides the roulette and restores the earlier game state. The outcome is
 * fixed before the roulette opens, so the box picked does not affect it.
 */
#include "dailyPrize.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "DocumentClass.h"
#include "PopupReward.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/utils/Assets.h"
#include "com/utils/TrackManager.h"
#include "myBoxRulette.h"
#include "quen_store/QUENStore.h"
#include "runtime/core/log.h"
#include "runtime/services/random.h"

using com::data::Repository;
using quen_store::QUENStore;

namespace {

constexpr const char* PICK_BACKGROUND = "sky_class";
constexpr const char* REWARD_BACKGROUND = "nightsky_class";
// Pairs of x and y for the boxes, three rows of three from the top left; each entry makes one box.
constexpr double BOX_PLACES[][2] = {{137, 641}, {362, 641},  {580, 641},  {137, 900}, {362, 900},
                                    {580, 900}, {137, 1142}, {362, 1142}, {580, 1142}};

// A reference to the live list. Repository::myNumber is an index into it, so its order matters.
const std::vector<std::string>& categories() { return DocumentClass::myCookieElements.myElements; }

}  // namespace

// The store holds listeners bound to this object, so they must come off before it goes.
dailyPrize::~dailyPrize() {
    if (auto& store = DocumentClass::quenStore) store->removeListenersOf(this);
}

std::optional<std::string> dailyPrize::nextItem(const std::string& category) {
    const std::optional<int> level = DocumentClass::myCookieElements.level(category);
    if (!level) return std::nullopt;
    std::string name = category + std::to_string(*level + 1);
    // The item is created only to learn whether the library has it. With dress at level 3 the name
    // tried is dress4; if that is missing, the category has nothing left to give.
    if (!com::utils::Assets::create(name)) return std::nullopt;
    return name;
}

int dailyPrize::checkUnloackedAll() {
    int count = 0;
    for (const auto& category : categories())
        if (nextItem(category)) ++count;
    rt::trace("Element available " + std::to_string(count));
    return count;
}

bool dailyPrize::chooseElement() {
    const auto& all = categories();
    // This check also guarantees that the redraw loop below can end: at least one category has a
    // next item.
    if (all.empty() || checkUnloackedAll() == 0) {
        rt::trace("allElementsUnloacked");
        return false;
    }
    auto draw = [&] {
        // With 5 categories, a draw of 0.5 gives floor(2.5) = 2. The cap keeps a draw of exactly 1
        // at index 4 instead of 5.
        return std::min<size_t>(size_t(std::floor(rt::random().uniform() * double(all.size()))), all.size() - 1);
    };
    size_t index = draw();
    std::optional<std::string> item;
    while (!(item = nextItem(all[index]))) index = draw();
    Repository::symbolName = *item;
    Repository::myElement = all[index];
    Repository::myNumber = static_cast<uint32_t>(index);
    return true;
}

std::optional<int> dailyPrize::awardChosenElement() {
    if (!Repository::myElement) return std::nullopt;
    auto& cookie = DocumentClass::myCookieElements;
    const std::optional<int> level = cookie.level(*Repository::myElement);
    if (!level) return std::nullopt;
    // Worked out before the counter moves, so the saved total and the one in memory agree: 7
    // becomes 8 in both.
    const int total = static_cast<int>(DocumentClass::myFreeElements) + 1;
    cookie.saveData(*Repository::myElement, *level + 1);
    cookie.saveData(com::utils::elementsCookie::TOTAL_KEY, total);
    DocumentClass::myFreeElements += 1;
    rt::trace("Player Level: " + std::to_string(total));
    return total;
}

void dailyPrize::fitLongerSide(rt::DisplayObject& picture, double side) {
    const double longer = std::max(picture.width(), picture.height());
    // An empty picture keeps its scale, which also avoids dividing by zero.
    if (longer <= 0) return;
    const double scale = side / longer;
    // Multiplies the present scale, so a picture already stretched or mirrored stays so. For a 320
    // x 200 picture and a side of 160 the factor is 0.5 on both axes.
    picture.setScaleX(picture.scaleX() * scale);
    picture.setScaleY(picture.scaleY() * scale);
}

void dailyPrize::detetectElements() {
    auto& store = DocumentClass::quenStore;
    if (!store) {
        rt::trace("ERROR: no roulette package; nothing opens");
        return;
    }
    if (!chooseElement()) return;
    // Own copies, because another draw may overwrite the hub's choice while the roulette is open.
    symbolName = Repository::symbolName;
    myElement = Repository::myElement;
    myNumber = Repository::myNumber;
    setupRoulette(*symbolName);
    store->structure->setVisible(true);
    // Both listeners go on before the start, so no event of the round is missed.
    store->addEventListener(QUENStore::EVENT_ROULETT_PRIZE_PICK, this, &dailyPrize::prizePicked);
    store->addEventListener(QUENStore::EVENT_ROULETT_CLOSED, this, &dailyPrize::onClose);
    store->startRoulette();
    // The current state must be kept before it is overwritten; onClose reads it back.
    Repository::GAME_STATE_TEMP = Repository::GAME_STATE;
    Repository::GAME_STATE = ROULETTE_STATE;
}

void dailyPrize::setupRoulette(const std::string& item) {
    rt::trace("setup roulette???");
    auto background = com::utils::Assets::create(PICK_BACKGROUND);
    auto rewardBackground = com::utils::Assets::create(REWARD_BACKGROUND);
    auto picture = com::utils::Assets::create(item);
    if (picture) fitLongerSide(*picture, PRIZE_PICTURE_SIDE);
    std::vector<quen_store::roulette::RouletteObject> boxes;
    for (const auto& place : BOX_PLACES) {
        auto box = com::utils::Assets::make<myBoxRulette>(myBoxRulette::SYMBOL);
        box->setX(place[0]);
        box->setY(place[1]);
        // All nine entries share one picture object, so a change to it shows through each of them.
        boxes.push_back({item, box, picture});
    }
    DocumentClass::quenStore->initialiseRoulette(std::move(boxes), background, rewardBackground, PopupReward::create());
}

void dailyPrize::prizePicked(rt::Event&) {
    // Taken off first, so that a further pick event in the same round cannot award twice.
    DocumentClass::quenStore->removeEventListener(QUENStore::EVENT_ROULETT_PRIZE_PICK, this, &dailyPrize::prizePicked);
    // awardChosenElement reads the hub, so this round's category is put back there first.
    Repository::myElement = myElement;
    const std::optional<int> total = awardChosenElement();
    if (!total) return;
    if (codeIgniter::myTrackManager)
        codeIgniter::myTrackManager->trackAction("daily_reward", "Player Level: ", std::to_string(*total));
    rt::trace("element Unloacked is " + *myElement);
}

void dailyPrize::onClose(rt::Event&) {
    rt::trace("closed??????????????");
    auto& store = DocumentClass::quenStore;
    store->structure->setVisible(false);
    store->removeEventListener(QUENStore::EVENT_ROULETT_CLOSED, this, &dailyPrize::onClose);
    // Needed when the roulette closes without a pick; otherwise the listener would stay on for the
    // next round.
    store->removeEventListener(QUENStore::EVENT_ROULETT_PRIZE_PICK, this, &dailyPrize::prizePicked);
    if (Repository::GAME_STATE_TEMP) Repository::GAME_STATE = *Repository::GAME_STATE_TEMP;
}
