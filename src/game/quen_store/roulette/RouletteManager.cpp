/*
 * Runs an opening as a chain of callbacks. A request popup covers the date request; the reply sets
 * the dates and loads the pick screen, after the wait popup and its countdown if the day is not
 * over, while a failure shows an error popup. The countdown's end goes through refresh back to
 * call. Cancelling the request, closing the error or wait popup, or finishing with the prize leads
 * to close, which loads an empty screen and then sends the closed event. init must come before
 * call.
 */
#include "quen_store/roulette/RouletteManager.h"

#include <any>

#include "dorv/force/Core.h"
#include "dorv/will/Timekeeper.h"
#include "dorv/wit/Popup.h"
#include "dorv/wit/Structure.h"
#include "quen_store/InfoPopup.h"
#include "quen_store/QUENStore.h"
#include "quen_store/WaitPopup.h"
#include "quen_store/roulette/DateService.h"
#include "quen_store/roulette/EmptyScreen.h"
#include "runtime/core/log.h"

namespace quen_store::roulette {

using dorv::wit::Popup;

namespace {
// A popup the flow itself closes takes no finger while it grows away, so the boxes under it can be picked at once.
void closeUntouchable(Popup& popup) {
    popup.setMouseEnabled(false);
    popup.setMouseChildren(false);
    popup.destroy();
}
}  // namespace

RouletteManager::RouletteManager() { dorv::will::Timekeeper::summon(); }

// The popups and the screen manager are shared and may outlive this object, so the listeners bound
// to it are taken off. The layer must still be alive here, as structure is a plain pointer.
RouletteManager::~RouletteManager() {
    timeManager.endTrackTime();
    for (const auto& popup : {infoPopup, errorPopup, std::static_pointer_cast<InfoPopup>(waitPopup)})
        if (popup) popup->removeListenersOf(this);
    if (structure) structure->screenManager->avatar()->removeListenersOf(this);
}

void RouletteManager::init(dorv::wit::Structure& layer, std::vector<RouletteObject> boxes) {
    structure = &layer;
    elements = std::move(boxes);
}

QUENStore* RouletteManager::facade() const {
    if (!structure) return nullptr;
    // The pointer form of any_cast gives null instead of throwing when extra holds another type,
    // so such a layer counts as having no facade.
    auto* const* owner = std::any_cast<QUENStore*>(&structure->extra);
    return owner ? *owner : nullptr;
}

void RouletteManager::call() {
    if (!structure) return;
    closing = false;
    // Forgets the pick of the previous opening, so closing without a new pick reports no prize.
    picked_reward_id.reset();
    dropRequestPopup();
    infoPopup = QUENStore::createInfopopup(*structure->screenManager, *structure->pillar, PLEASE_WAIT_TEXT, true);
    if (infoPopup->overlay) infoPopup->overlay->setName(INFO_OVERLAY_NAME);
    infoPopup->addEventListener(Popup::CANCEL_PRESSED, this, &RouletteManager::onRequestPopupCancelled);
    infoPopup->show();
    request = DateService::ask([this](const std::string& text) { onReply(text); },
                               [this](const std::string& reason) { onFailure(reason); });
}

// Dismissed before the reply: the opening ends, so the host gets its closed
// event and the back key back instead of an empty layer waiting for good.
void RouletteManager::onRequestPopupCancelled(rt::Event&) {
    infoPopup.reset();
    request.cancel();
    close();
}

void RouletteManager::dropRequestPopup() {
    if (!infoPopup) return;
    infoPopup->removeListenersOf(this);
    closeUntouchable(*infoPopup);
    infoPopup.reset();
}

void RouletteManager::onReply(const std::string& text) {
    timeManager.setDate(TimeManager::dateFromResult(text));
    dorv::will::DateObject target;
    if (auto* owner = facade()) target.fromObject(owner->dataManager->loadData(QUENStore::REWARD_DATE_KEY));
    // A prize taken on 5 March at 14:00 makes the next one due on 6 March at 14:00; at exactly
    // that second hasTime is false and picking is allowed.
    target.addDay(1);
    timeManager.target_date = target;
    dropRequestPopup();
    const bool picking = !timeManager.hasTime();
    if (!picking) pleaseWait();
    // Loaded in both cases: during a wait the boxes are shown but cannot be touched.
    structure->screenManager->loadScreen(QUENStore::PICKSCREEN_CLASS, PickParameters{this, picking});
}

void RouletteManager::onFailure(const std::string& reason) {
    rt::trace("Date service failed: " + reason);
    dropRequestPopup();
    errorPopup =
        QUENStore::createInfopopup(*structure->screenManager, *structure->pillar, CONNECTION_FAILED_TEXT, true);
    errorPopup->createX();
    errorPopup->addEventListener(Popup::EVENT_DESTROYED, this, &RouletteManager::onErrorPopupClosed);
    errorPopup->show();
}

void RouletteManager::onErrorPopupClosed(rt::Event&) {
    errorPopup.reset();
    close();
}

void RouletteManager::pleaseWait() {
    waitPopup = QUENStore::createWaitPopup(*structure->screenManager, *structure->pillar, "", true);
    waitPopup->createX();
    waitPopup->addEventListener(Popup::EVENT_DESTROYED, this, &RouletteManager::onWaitPopupClosed);
    waitPopup->show();
    // The first tick comes inside this call and uses waitPopup, so the popup has to be stored
    // before it.
    timeManager.startTrackTime([this] { waitPopup->changeTime(timeManager.timeToWait_hms()); }, [this] { refresh(); });
}

void RouletteManager::onWaitPopupClosed(rt::Event&) {
    waitPopup.reset();
    timeManager.endTrackTime();
    close();
}

void RouletteManager::dropWaitPopup() {
    timeManager.endTrackTime();
    if (!waitPopup) return;
    // Taken off before the destroy, whose event would otherwise reach onWaitPopupClosed and end
    // the opening.
    waitPopup->removeListenersOf(this);
    closeUntouchable(*waitPopup);
    waitPopup.reset();
}

// The wait is over: its popup goes without ending the opening, and a new
// request decides; its reply brings a pick screen with picking on.
void RouletteManager::refresh() {
    dropWaitPopup();
    call();
}

void RouletteManager::prizePicked() {
    auto* owner = facade();
    if (!owner) return;
    // Stores the date service's time, not the device's clock, as the start of the next wait. The
    // save comes before the event, so a host's handler finds it done.
    owner->dataManager->saveData(QUENStore::REWARD_DATE_KEY, timeManager.current_date.toRecord());
    owner->fireEvent(QUENStore::EVENT_ROULETT_PRIZE_PICK, picked_reward_id);
}

void RouletteManager::close() {
    if (closing || !structure) return;
    closing = true;
    // A reply that comes after the opening has ended changes nothing.
    request.cancel();
    timeManager.endTrackTime();
    auto& manager = *structure->screenManager;
    // Added before loadScreen, so that a finish reported during that call is not missed.
    manager.addEventListener(dorv::wit::BaseScreenManager::FINISHED_LOAD_SCREEN,
                             dorv::force::CoreListener::bound(this, &RouletteManager::onEmptyScreenLoaded));
    manager.loadScreen(dorv::wit::screenClass<EmptyScreen>());
}

void RouletteManager::onEmptyScreenLoaded(rt::Event&) {
    // Removed at once, or the next screen load would send the closed event again.
    structure->screenManager->removeEventListener(
        dorv::wit::BaseScreenManager::FINISHED_LOAD_SCREEN,
        dorv::force::CoreListener::bound(this, &RouletteManager::onEmptyScreenLoaded));
    closing = false;
    if (auto* owner = facade()) owner->fireEvent(QUENStore::EVENT_ROULETT_CLOSED, picked_reward_id);
}

}  // namespace quen_store::roulette
