/*
 * Runs one visit to the bride's screen, from arrival on the stage to teardown. Arrival picks a
 * mode from the repository's game state, places bride and background by that mode's table and
 * wires the buttons of one bar. A category tap goes to createSlider, which sets the category
 * fields that the item handlers read later, so a list has to be built before an item can be
 * handled. Item taps then either swap a visible part and record its number, or hand brush_ a layer
 * and a callback that records the paint. Both exits share leaving_ and end in destroyDressup
 * before the callbacks run.
 */
#include "com/screens/dressupScreen.h"

#include <algorithm>
#include <cmath>

#include "com/data/Repository.h"
#include "com/particleEffect/StarOn.h"
#include "com/screens/EffectSound.h"
#include "com/screens/ItemList.h"
#include "com/screens/Pulse.h"
#include "com/utils/Assets.h"
#include "com/utils/BrideAssembly.h"
#include "com/utils/CustomSliderVertical.h"
#include "com/utils/RandomRange.h"
#include "com/utils/ScreenServices.h"
#include "com/utils/TrackManager.h"
#include "com/utils/publicMethods.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/time/tween.h"

using com::data::Repository;
using com::utils::publicMethods;

namespace com::screens {

namespace {

constexpr const char* CHECK_MARK = "bifa";
constexpr const char* CURTAIN = "tranzition_mc";
constexpr const char* TRAY = "makeupHolder";
constexpr const char* LIST_BACKDROP = "bgSlider";
constexpr const char* LIST_MASK = "mymask";
constexpr const char* MENU_BAR = "menuButoane";
constexpr const char* BACK_BUTTON = "backBtn";
constexpr const char* MORE_GAMES = "moreGamesBtn";
// A painted category's layer on the bride is found as its record category plus this suffix.
constexpr const char* PAINT_LAYER_SUFFIX = "Holder";

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void gotoFrame(const rt::DisplayObjectPtr& object, int frame) {
    if (auto* clip = object ? object->asMovieClip() : nullptr) clip->gotoAndStop(frame);
}

}  // namespace

// Values follow the field order of Mode. The two tables name the same two bars with shown and
// hidden swapped, so a renamed bar has to change in both.
const dressupScreen::Mode dressupScreen::DRESSUP_MODE = {
    DRESSUP_STATE, 2, "dressupButtonsHolder", "makeupButtonsHolder", 384, 664, 0.45, "/dressup", "dressup"};
const dressupScreen::Mode dressupScreen::MAKEUP_MODE = {
    MAKEUP_STATE, 1, "makeupButtonsHolder", "dressupButtonsHolder", 450, 2160, 1.8, "/makeup", "makeup"};

dressupScreen::dressupScreen(Callback _onComplete, Callback _gotoVillage)
    : onComplete(std::move(_onComplete)), gotoVillage(std::move(_gotoVillage)), brush_(*this) {
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &dressupScreen::onAddedToStage);
}

dressupScreen::~dressupScreen() = default;

std::shared_ptr<dressupScreen> dressupScreen::create(Callback _onComplete, Callback _gotoVillage) {
    return utils::Assets::make<dressupScreen>(SYMBOL, std::move(_onComplete), std::move(_gotoVillage));
}

bool dressupScreen::checkIfCategoryColoring(const std::string& name) {
    const bool coloring = utils::BrideAssembly::checkIfCategoryColoring(name);
    rt::trace("coloring " + name + ": " + (coloring ? "true" : "false"));
    return coloring;
}

// Arrival ---------------------------------------------------------------------

void dressupScreen::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &dressupScreen::onAddedToStage);
    // The menu bar's Home reaches this screen through the weak reference; the
    // shared pointer only exists once construction is over.
    Repository::GAME_SCREEN = sharedAs<rt::DisplayObject>();
    pers1 = getChildByNameAs<rt::MovieClip>("pers1");
    mySlider = getChildByNameAs<rt::MovieClip>("mySlider");
    // The order matters: setupScreen moves and scales the bride for the mode, and setupPers then
    // stores that placement as her rest pose. addButtonEvents needs activeBar, which setupScreen
    // sets.
    setupScreen();
    setupPers();
    addButtonEvents();
}

void dressupScreen::setupScreen() {
    if (auto tray = getChildByName(TRAY)) tray->setAlpha(0);
    const double margin = utils::ScreenServices::sideMargin();
    auto mask = getChildByName(LIST_MASK);
    // List, mask and backdrop shift by the same margin, which keeps them lined up with each other.
    for (const char* name : {LIST_MASK, "mySlider", LIST_BACKDROP})
        if (auto child = getChildByName(name)) child->setX(child->x() + margin);
    // The art format has no masks, so the list takes its mask here.
    if (mySlider && mask) mySlider->setMask(mask);
    if (auto backdrop = getChildByName(LIST_BACKDROP)) backdrop->setVisible(false);
    Repository::sliderVerticalVisible = false;
    if (auto moreGames = getChildByName(MORE_GAMES)) moreGames->setVisible(true);

    // Any game state other than MAKEUP_STATE falls back to dress-up, so mode_ is never null.
    mode_ = Repository::GAME_STATE == MAKEUP_STATE ? &MAKEUP_MODE : &DRESSUP_MODE;
    gotoFrame(getChildByName("bg"), mode_->backgroundFrame);
    activeBar = getChildByNameAs<rt::MovieClip>(mode_->barName);
    if (activeBar) activeBar->setVisible(true);
    if (auto other = getChildByName(mode_->hiddenBarName)) other->setVisible(false);
    if (pers1) {
        pers1->setX(mode_->brideX);
        pers1->setY(mode_->brideY);
        pers1->setScaleX(mode_->brideScale);
        pers1->setScaleY(mode_->brideScale);
    }
    utils::ScreenServices::trackScreen(Repository::gameId + mode_->screenView);

    // Counts only buttons that carry a check mark. With five such buttons bifeNumber starts at 5,
    // and the fifth category to be checked brings it to 0.
    bifeNumber = 0;
    for (const auto& button : categoryButtons())
        if (auto mark = button->getChildByName(CHECK_MARK)) {
            mark->setVisible(false);
            ++bifeNumber;
        }
}

void dressupScreen::setupPers() {
    if (!pers1) {
        rt::trace("ERROR: the dress-up screen has no bride clip pers1");
        return;
    }
    // Also keeps her rest pose on the clip for the zoom.
    persName = utils::BrideAssembly::assemble(*pers1, utils::BrideAssembly::RestPose::Store);
}

void dressupScreen::addButtonEvents() {
    if (auto back = backButton()) back->addEventListener(rt::MouseEvent::CLICK, this, &dressupScreen::onBackTap);
    for (const auto& button : categoryButtons()) {
        button->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &dressupScreen::categoryElemDown);
        button->addEventListener(rt::MouseEvent::CLICK, this, &dressupScreen::categoryElemClicked);
    }
}

// Takes only the direct movie clip children of the active bar, and gives an empty list when the
// bar is missing, so callers can loop without a test.
std::vector<std::shared_ptr<rt::MovieClip>> dressupScreen::categoryButtons() const {
    std::vector<std::shared_ptr<rt::MovieClip>> buttons;
    if (!activeBar) return buttons;
    for (const auto& child : activeBar->children())
        if (child->asMovieClip()) buttons.push_back(std::static_pointer_cast<rt::MovieClip>(child));
    return buttons;
}

rt::DisplayObjectPtr dressupScreen::backButton() const {
    auto bar = getChildByNameAs<rt::DisplayObjectContainer>(MENU_BAR);
    return bar ? bar->getChildByName(BACK_BUTTON) : nullptr;
}

data::BrideRecord& dressupScreen::record() const {
    // Only brides 1 to 3 reach this screen; anything else is kept apart so no record is touched.
    static data::BrideRecord none;
    auto* selected = com::data::recordOf(Repository::persSelected);
    return selected ? *selected : none;
}

// Categories and the item list ------------------------------------------------

void dressupScreen::categoryElemDown(rt::MouseEvent&) { myX = mouseX(); }

// Compares the finger's x with the one categoryElemDown stored. Down at 200 and up at 210 still
// counts as a tap; up at 212 is a drag and changes nothing.
void dressupScreen::categoryElemClicked(rt::MouseEvent& event) {
    // A finger that moved further dragged the bar.
    if (std::fabs(mouseX() - myX) > kTapTolerance) return;
    auto* tapped = dynamic_cast<rt::MovieClip*>(event.currentTarget());
    if (!tapped) return;
    // All buttons go back to frame 1 first, so that only the tapped one is left on frame 2.
    for (const auto& button : categoryButtons()) button->gotoAndStop(1);
    tapped->gotoAndStop(2);
    const std::string name = tapped->name();
    createSlider(name);
    myCategory = name;
    EffectSound::play("butonCategory");
}

// Common elements get no letter, so all brides use the same category name for them. Otherwise the
// letter is appended: button "x" with letter "a" gives the category "xa".
std::string dressupScreen::createPersName(const std::string& buttonName) const {
    return listed(Repository::COMMON_ELEMENTS, buttonName)
               ? ""
               : utils::BrideAssembly::brideLetter(Repository::persSelected);
}

// Takes this screen's listeners off the entries and forgets the clear button, but leaves the
// entries themselves in the list.
void dressupScreen::clearListEntries() {
    if (!mySlider) return;
    for (const auto& child : mySlider->children()) child->removeListenersOf(this);
    myClearBtn.reset();
}

void dressupScreen::createSlider(const std::string& buttonName) {
    // The brush goes first because it still holds the layer and callback of the category being
    // left.
    brush_.putAway();
    persName = createPersName(buttonName);
    categoryDraw = buttonName;
    // This joined name is the key for the record, the colouring test and the paint layer, while
    // categoryDraw keeps the bare button name for finding the check mark.
    currentCategory = buttonName + persName;
    if (auto backdrop = getChildByName(LIST_BACKDROP); backdrop && !backdrop->visible()) {
        backdrop->setVisible(true);
        Repository::sliderVerticalVisible = true;
    }
    if (!mySlider) return;
    clearListEntries();
    const ItemList::Entries entries = ItemList::build(*mySlider, buttonName, persName);
    if (entries.clearButton) {
        myClearBtn = entries.clearButton;
        myClearBtn->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &dressupScreen::elemDown);
        myClearBtn->addEventListener(rt::MouseEvent::CLICK, this, &dressupScreen::elemClicked);
    }
    const bool coloring = checkIfCategoryColoring(currentCategory);
    for (const auto& item : entries.items) {
        item->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &dressupScreen::elemDown);
        // Both kinds of item share elemDown, which stores the y that the tap test needs; only the
        // click handler differs.
        if (coloring) item->addEventListener(rt::MouseEvent::CLICK, this, &dressupScreen::elemDraw);
        else item->addEventListener(rt::MouseEvent::CLICK, this, &dressupScreen::elemClicked);
    }
    // An empty list leaves the bride at whatever zoom she has.
    if (!entries.items.empty()) {
        if (coloring) {
            zoomInPers();
        } else {
            zoomOutPers();
            if (auto tray = getChildByName(TRAY)) tray->setAlpha(0);
        }
    }
    rt::Tween::to(mySlider, kListSlideSeconds, {{"y", utils::CustomSliderVertical::topLimit}});
}

// Works from the stored rest pose and not from her current place, so going from one painted
// category to another does not add up the zoom. A rest pose of y 664 and scale 0.45 goes to y 1014
// and scale 0.54. Without stored fields it uses her current position and a scale of 1.
void dressupScreen::zoomInPers() {
    if (!pers1) return;
    const double ix = pers1->fieldAs<double>("ix").value_or(pers1->x());
    const double iy = pers1->fieldAs<double>("iy").value_or(pers1->y());
    rt::Tween::to(pers1, kZoomSeconds,
                  {{"x", ix},
                   {"y", iy + kZoomLift},
                   {"scaleX", kZoomFactor * pers1->fieldAs<double>("iscaleX").value_or(1)},
                   {"scaleY", kZoomFactor * pers1->fieldAs<double>("iscaleY").value_or(1)}});
}

void dressupScreen::zoomOutPers() {
    if (!pers1) return;
    rt::Tween::to(pers1, kZoomSeconds,
                  {{"x", pers1->fieldAs<double>("ix").value_or(pers1->x())},
                   {"y", pers1->fieldAs<double>("iy").value_or(pers1->y())},
                   {"scaleX", pers1->fieldAs<double>("iscaleX").value_or(1)},
                   {"scaleY", pers1->fieldAs<double>("iscaleY").value_or(1)}});
}

// Item choice, clearing and patterns ------------------------------------------

void dressupScreen::elemDown(rt::MouseEvent&) { myY = mouseY(); }

// Tests y only, against the value from elemDown; a move of exactly 10 still counts as a tap.
bool dressupScreen::tapCounts(const rt::MouseEvent&) const { return std::fabs(mouseY() - myY) <= kTapTolerance; }

void dressupScreen::elemClicked(rt::MouseEvent& event) {
    if (!tapCounts(event)) return;
    auto* entry = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!entry) return;
    // The clear button is told apart by identity, not by name, so myClearBtn has to match the list
    // now shown.
    if (entry == myClearBtn.get()) {
        if (!myCategory.empty()) clearCategory();
        return;
    }
    chooseItem(*entry);
}

void dressupScreen::chooseItem(rt::DisplayObject& entry) {
    const std::string& symbol = entry.name();
    // A list entry carries the same name as the bride's part it stands for, and that shared name
    // is the whole link between them.
    auto part = pers1 ? pers1->getChildByName(symbol) : nullptr;
    // The bride lacks the part, or already wears it.
    if (!part || part->visible()) return;
    const std::string category = publicMethods::getName(symbol);
    const int number = publicMethods::getNumber(symbol);

    // showCheckMark is true only when it reveals the mark, so here only the first choice in a
    // category is tracked. elemDraw tracks every counted tap.
    if (showCheckMark()) utils::ScreenServices::trackAction(mode_->trackCategory, categoryDraw + " clicked", number);
    speak();
    EffectSound::play("butonSubcategory");
    // Has to come before the part is shown and recorded: it hides every part of the category, the
    // new one included, and sets the record to 0.
    makeCategoryInvisible(category);
    checkDependencies(category);
    burstAt(*part);
    part->setVisible(true);
    // A category outside this list keeps the 0 that makeCategoryInvisible has just written.
    if (listed(Repository::TOTAL_ELEMENTS_ARRAY, category)) record()[category] = number;
}

// Returns true only on the change from hidden to visible, so a category lowers bifeNumber once,
// however many of its items are tried.
bool dressupScreen::showCheckMark() {
    auto button = activeBar ? activeBar->getChildByNameAs<rt::DisplayObjectContainer>(categoryDraw) : nullptr;
    auto mark = button ? button->getChildByName(CHECK_MARK) : nullptr;
    if (!mark || mark->visible()) return false;
    EffectSound::play("clingMp3");
    mark->setVisible(true);
    --bifeNumber;
    checkAward(bifeNumber);
    return true;
}

// Speaks on every second choice: the counter starts at 2, so the first choice speaks, the second
// (3) is silent and the third (4) speaks again. A draw of 7 in dress-up plays
// "elemSelectDressup7".
void dressupScreen::speak() {
    if (elemSelectRepeat % 2 == 0) {
        const int k = utils::randomMinMax(1, totalSoundsElemSelect);
        const std::string prefix = mode_ == &MAKEUP_MODE ? "elemSelectMakeup" : "elemSelectDressup";
        EffectSound::play(prefix + std::to_string(k));
    }
    ++elemSelectRepeat;
}

// Turns the part's position inside the bride into screen coordinates: scale first, then add her
// own position. Part x 101 with scale 0.45 and bride x 384 gives 429.45, cut to 429. Needs pers1,
// which the caller has proved by finding the part in it.
void dressupScreen::burstAt(const rt::DisplayObject& part) {
    auto star = std::make_shared<particleEffect::StarOn>();
    // The burst lies over the bride and must not take taps meant for what is below.
    star->setMouseEnabled(false);
    star->setMouseChildren(false);
    addChild(star);
    star->StartEmit(int(std::trunc(part.x() * pers1->scaleX() + pers1->x())),
                    int(std::trunc(part.y() * pers1->scaleY() + pers1->y())));
    star->StopEmit();
}

// Matches on the name that getName draws from each child, so all numbered variants of a category
// are hidden together. The record is set to 0, meaning nothing chosen, even when there is no bride
// clip.
void dressupScreen::makeCategoryInvisible(const std::string& category) {
    if (pers1)
        for (const auto& child : pers1->children())
            if (child->asMovieClip() && publicMethods::getName(child->name()) == category) child->setVisible(false);
    record()[category] = 0;
}

void dressupScreen::checkDependencies(const std::string& category) {
    if (category == "dress") record()[data::RECORD_DRESSED_DEFAULT_KEY] = false;
}

// Frame 2 of the back button marks that no check mark is left hidden; destroyDressup sets it back
// to 1.
void dressupScreen::checkAward(int hiddenMarks) {
    if (hiddenMarks == 0) gotoFrame(backButton(), 2);
}

// Rebuilds the same key that createSlider made for the list on show. The check mark stays visible
// and bifeNumber is not raised again, so clearing does not take back progress.
void dressupScreen::clearCategory() {
    const std::string category = myCategory + persName;
    makeCategoryInvisible(category);
    // Unpainted categories are done here; the rest wipes the paint layer and puts brush and tray
    // away.
    if (!checkIfCategoryColoring(category)) return;
    if (auto layer = pers1 ? pers1->getChildByNameAs<rt::Sprite>(category + PAINT_LAYER_SUFFIX) : nullptr)
        layer->graphics().clear();
    record()[category] = 0;
    brush_.putAway();
    if (auto tray = getChildByName(TRAY)) tray->setAlpha(0);
    if (auto picked = lastTarget.lock()) Pulse::setCanAnim(*picked, false);
}

void dressupScreen::elemDraw(rt::MouseEvent& event) {
    if (!tapCounts(event)) return;
    auto* entry = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!entry || !pers1) return;
    const std::string symbol = entry->name();
    const int number = publicMethods::getNumber(symbol);
    showCheckMark();
    utils::ScreenServices::trackAction(mode_->trackCategory, categoryDraw + " clicked", number);
    auto tray = getChildByName(TRAY);
    if (tray) tray->setAlpha(1);
    // The old pattern is switched off before the new one is switched on. When the same pattern is
    // tapped twice both are one object, and the reverse order would leave it off.
    if (auto previous = lastTarget.lock()) Pulse::setCanAnim(*previous, false);
    auto picked = entry->sharedAs<rt::DisplayObject>();
    Pulse::setCanAnim(*picked, true);
    Pulse::animIn(picked);
    lastTarget = picked;
    EffectSound::play("butonSubcategory");

    // The callback takes its own copy, because currentCategory changes with the next category tap
    // and paint must be recorded under the category it was made for.
    const std::string category = currentCategory;
    brush_.takeOut({categoryDraw, pers1->getChildByNameAs<rt::Sprite>(category + PAINT_LAYER_SUFFIX), pers1,
                    MakeupBrush::patternPicture(symbol), tray ? rt::Point{tray->x(), tray->y()} : rt::Point{},
                    [this, category](const data::PaintRecord& paint) { record()[category] = paint; }});
}

// Exits and teardown ----------------------------------------------------------

void dressupScreen::onBackTap(rt::MouseEvent&) { backClicked(); }

void dressupScreen::backClicked(rt::Event*) {
    // goHome tests the same flag, so a second Back or a Home tap while the curtain closes does
    // nothing.
    if (leaving_) return;
    leaving_ = true;
    auto curtain = getChildByNameAs<rt::MovieClip>(CURTAIN);
    // With no curtain there is no "closed" event to wait for, so the closing step is called
    // directly.
    if (!curtain) {
        rt::Event closed("closed");
        transClosed(closed);
        return;
    }
    addChild(curtain);  // above the brush and the bursts
    curtain->addEventListener("closed", this, &dressupScreen::transClosed);
    curtain->gotoAndPlay("close");
}

void dressupScreen::transClosed(rt::Event&) {
    // The snapshot is taken at scale 1, whatever the mode or zoom, and before destroyDressup
    // empties the screen.
    if (pers1) {
        pers1->setScaleX(1);
        pers1->setScaleY(1);
        utils::ScreenServices::saveBrideSnapshot(*pers1, Repository::persSelected);
    }
    if (auto curtain = getChildByName(CURTAIN))
        curtain->removeEventListener("closed", this, &dressupScreen::transClosed);
    destroyDressup();
    // Copied to locals because removing the screen may destroy this object, and its members with
    // it, while the callbacks are still running. The village is added before this screen is
    // removed.
    const Callback addVillage = gotoVillage;
    const Callback removeThis = onComplete;
    if (addVillage) addVillage();
    if (removeThis) removeThis();
}

void dressupScreen::goHome() {
    if (leaving_) return;
    leaving_ = true;
    transClosed2();
}

// Skips the curtain and the snapshot. Choices already written to the record by item taps are not
// undone here.
void dressupScreen::transClosed2() {
    destroyDressup();
    // Sent before the removal callback, while the screen is still in place for its listeners.
    rt::Event enterIntro(ENTER_INTRO);
    dispatchEvent(enterIntro);
    const Callback removeThis = onComplete;
    if (removeThis) removeThis();
}

void dressupScreen::destroyDressup() {
    if (tornDown_) return;
    tornDown_ = true;
    // Every tween of the game, not only this screen's: none completes on a screen that is going.
    rt::Tween::killAll();
    // Buttons and entries are reset and unhooked while they can still be found by name;
    // removeChildren therefore comes last.
    auto back = backButton();
    gotoFrame(back, 1);
    for (const auto& button : categoryButtons()) button->removeListenersOf(this);
    brush_.putAway();
    if (back) back->removeListenersOf(this);
    clearListEntries();
    removeChildren();
}

}  // namespace com::screens
