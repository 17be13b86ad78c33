/*
 * Runs the title screen from its first appearance to the handover to the next screen. On reaching
 * the stage it fills in the records of brides without a saved snapshot, then starts the music and
 * shows the sound state. One click listener on the screen itself sorts taps by the name of the
 * object hit. Play closes the curtain, and onCurtainClosed strips the screen before it calls the
 * callbacks. The records, firstSetup and FX_VOLUME live in Repository and carry over when the
 * screen is built again.
 */
#include "com/screens/introScreen.h"

#include <variant>

#include "com/data/Repository.h"
#include "com/sounds/FxSound.h"
#include "com/sounds/SoundSwitch.h"
#include "com/utils/ScreenServices.h"
#include "runtime/core/log.h"
#include "runtime/time/tween.h"
#include "tranzAnim.h"

using com::data::BrideRecord;
using com::data::Repository;

namespace com::screens {
namespace {

constexpr const char* BRIDE_LETTERS = "ABC";
constexpr const char* TITLE_MUSIC = "gameSoundMp3";

// Callers pass only 1 to 3, which always name a record.
BrideRecord& recordOf(unsigned bride) { return *com::data::recordOf(int(bride)); }

// Anything but 1 or 2 gets the third list, so the caller has to keep to 1 to 3.
const std::vector<std::string>& ownCategoriesOf(unsigned bride) {
    return bride == 1 ? Repository::PERS_ARRAY1 : bride == 2 ? Repository::PERS_ARRAY2 : Repository::PERS_ARRAY3;
}

// A null block and a block with no value both count as never saved.
bool hasSavedSnapshot(unsigned bride) {
    auto* block = utils::ScreenServices::brideSnapshot(int(bride));
    return block && block->has_value();
}

// Turns a record value into one log line; std::visit needs a match for each type the value can
// hold. Paint and pictures are reduced to their size, so a bitmap 10 wide and 20 high reads
// "[picture 10x20]".
std::string describe(const com::data::RecordValue& value) {
    struct Text {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const com::data::PaintRecord& v) const {
            return "[paint " + std::to_string(v.size()) + " commands]";
        }
        std::string operator()(const rt::BitmapDataPtr& v) const {
            return v ? "[picture " + std::to_string(v->width()) + "x" + std::to_string(v->height()) + "]" : "null";
        }
    };
    return std::visit(Text{}, value);
}

}  // namespace

const std::array<introScreen::OutfitRow, 11> introScreen::FIRST_RUN_OUTFIT = {{
    {"eyes", true, {5, 5, 5}},
    {"hair", false, {3, 1, 4}},
    {"dress", false, {5, 3, 4}},
    {"earrings", false, {4, 5, 1}},
    {"necklace", false, {4, 5, 1}},
    {"eyebrows", false, {5, 4, 4}},
    {"bouquet", false, {4, 1, 5}},
    {"veil", false, {4, 5, 1}},
    {"shoes", false, {1, 2, 3}},
    {"gloves", false, {4, 1, 5}},
    {"hairAccessory", false, {0, 1, 0}},
}};

introScreen::introScreen(Callback _addNextScreen, Callback _destroyParent)
    : addNextScreen(std::move(_addNextScreen)), destroyParent(std::move(_destroyParent)) {
    Repository::GAME_STATE = "introScreen";
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &introScreen::onAddedToStage);
}

// Takes column option - 1 of the table. For bride 2 that writes eyesB = 5, hair = 1, dress = 3 and
// hairAccessory = 1, among others; only eyes gets the letter.
void introScreen::setupDefault(unsigned option) {
    if (option < 1 || option > 3) return;
    BrideRecord& record = recordOf(option);
    for (const OutfitRow& row : FIRST_RUN_OUTFIT) {
        int item = row.items[option - 1];
        // The key is left as it is, not set to 0. For brides 1 and 3 this skips hairAccessory.
        if (item == 0) continue;
        std::string key = row.category;
        if (row.ownCategory) key += BRIDE_LETTERS[option - 1];
        record[key] = item;
    }
}

void introScreen::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &introScreen::onAddedToStage);
    utils::ScreenServices::introShown();
    addEventListener(rt::MouseEvent::CLICK, this, &introScreen::onTap);
    giveFirstRunOutfits();
    sounds::FxSound::playLogged(TITLE_MUSIC);
    if (Repository::FX_VOLUME == 0) showSoundState();
}

void introScreen::giveFirstRunOutfits() {
    // Collected first, so the writes below reach only brides without a snapshot and leave saved
    // ones alone.
    std::vector<unsigned> unsaved;
    for (unsigned bride = 1; bride <= 3; ++bride)
        if (!hasSavedSnapshot(bride)) unsaved.push_back(bride);
    if (unsaved.empty()) return;
    for (unsigned bride : unsaved) {
        BrideRecord& record = recordOf(bride);
        // An existing value is kept, even if it is false.
        if (!record.contains(com::data::RECORD_DRESSED_DEFAULT_KEY))
            record[com::data::RECORD_DRESSED_DEFAULT_KEY] = true;
    }
    if (Repository::firstSetup) {
        for (unsigned bride : unsaved) {
            BrideRecord& record = recordOf(bride);
            // Zeroing comes before setupDefault, which skips items of 0 and so cannot clear old
            // values. The other way round, outfit items under these keys would be wiped.
            for (const std::string& key : ownCategoriesOf(bride)) record[key] = 0;
            for (const std::string& key : Repository::COMMON_ELEMENTS) record[key] = 0;
            setupDefault(bride);
        }
        // A later visit to the title screen in the same run then keeps what the brides are
        // wearing.
        Repository::firstSetup = false;
    }
    for (unsigned bride = 1; bride <= 3; ++bride)
        for (const auto& [key, value] : recordOf(bride)) rt::trace(key + ": " + describe(value));
}

void introScreen::onTap(rt::MouseEvent& event) {
    // The listener sits on the whole screen, so target, the object actually hit, tells the buttons
    // apart; currentTarget would be the screen each time.
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    if (!target) return;
    if (target->name() == "playBtn") {
        auto curtain = getChildByNameAs<tranzAnim>("tranzition_mc");
        if (!curtain) {
            rt::trace("ERROR: introScreen has no tranzition_mc");
            // Leaves at once, since no CLOSED event can come. The handler ignores its argument, so
            // the tap event will do.
            onCurtainClosed(event);
            return;
        }
        curtain->addEventListener(tranzAnim::CLOSED, this, &introScreen::onCurtainClosed);
        curtain->gotoAndPlay(tranzAnim::CLOSE_LABEL);
    } else if (target->name() == "soundBtn") {
        toggleSound();
    }
}

void introScreen::onCurtainClosed(rt::Event&) {
    // Reaches all running tweens, so it comes before next() can start any for the following
    // screen.
    rt::Tween::killAll();
    removeEventListener(rt::MouseEvent::CLICK, this, &introScreen::onTap);
    // Looked up by name, so this must happen before removeChildren takes the curtain away.
    if (auto curtain = getChildByName("tranzition_mc"))
        curtain->removeEventListener(tranzAnim::CLOSED, this, &introScreen::onCurtainClosed);
    removeChildren();
    // The callbacks may end this screen's life; keep them past it.
    Callback next = addNextScreen, destroy = destroyParent;
    if (next) next();
    if (destroy) destroy();
}

void introScreen::toggleSound() {
    sounds::SoundSwitch::toggle();
    showSoundState();
}

void introScreen::showSoundState() {
    // Frame 2 shows the sound off, frame 1 shows it on.
    if (auto button = getChildByNameAs<rt::MovieClip>("soundBtn"))
        button->gotoAndStop(Repository::FX_VOLUME == 0 ? 2 : 1);
}

}  // namespace com::screens
