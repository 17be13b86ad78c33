/*
 * Sets up the store's layer inside a parent container and offers the roulette flow, popups, the
 * close mark and events through one object. The constructor builds the data manager and the
 * structure, adds the layer to the parent and creates the roulette manager. initialiseRoulette has
 * to come before startRoulette, which otherwise only logs. The popup factories are handed their
 * screen manager and parent by the caller.
 */
#include "quen_store/QUENStore.h"

#include "com/utils/Assets.h"
#include "dorv/force/Core.h"
#include "dorv/force/SpecialEvent.h"
#include "dorv/will/DateObject.h"
#include "dorv/wit/Popup.h"
#include "quen_store/InfoPopup.h"
#include "quen_store/WaitPopup.h"
#include "quen_store/roulette/RouletteManager.h"
#include "quen_store/roulette/screen/PickScreen.h"
#include "runtime/core/bitmap.h"
#include "runtime/core/display_object_container.h"
#include "runtime/core/log.h"

namespace quen_store {

// A replaceable maker: assigning another function changes the popup that createWaitPopup builds,
// whereas createInfopopup names its class directly.
QUENStore::WaitPopupClass QUENStore::WAIT_POPUP_CLASS = [](dorv::wit::BaseScreenManager& manager, bool hasOverlay) {
    return dorv::wit::Popup::make<WaitPopup>(manager, hasOverlay);
};
dorv::wit::ScreenClass QUENStore::PICKSCREEN_CLASS = dorv::wit::screenClass<roulette::screen::PickScreen>();

QUENStore::QUENStore(double width, double height, rt::DisplayObjectContainer& parent, const std::string& gameId)
    : dataManager(std::make_shared<dorv::wit::DataManager>("QUEN_STORE_" + gameId)),
      structure(std::make_shared<dorv::wit::Structure>(static_cast<int>(width), static_cast<int>(height))) {
    dorv::will::DateObject firstDate;
    firstDate.setDate(0, 0, 0, 4, 5, 2000);
    dataManager->initData(REWARD_DATE_KEY, firstDate.toRecord());
    structure->dataManager = dataManager;
    // A plain pointer back to this object, which the layer does not own; it is valid only while
    // the facade lives.
    structure->extra = this;
    structure->setName("quenStore");
    parent.addChild(structure);
    rouletteManager = std::make_unique<roulette::RouletteManager>();
    structure->pillar->correctStageScaleMode();
}

QUENStore::~QUENStore() {
    // The flow's popups and screens hold the layer; nothing of it answers after the facade is gone.
    rouletteManager.reset();
    // The layer may already have been taken out of its parent, hence the check.
    if (auto* holder = structure->parent()) holder->removeChild(structure.get());
}

void QUENStore::initialiseRoulette(std::vector<roulette::RouletteObject> elements, rt::DisplayObjectPtr background,
                                   rt::DisplayObjectPtr reward_background,
                                   std::shared_ptr<roulette::RoulettePrizePopupContainer> popup_container) {
    initialised_ = true;
    rouletteManager->init(*structure, std::move(elements));
    rouletteManager->background = std::move(background);
    rouletteManager->reward_background = std::move(reward_background);
    rouletteManager->popup_container = std::move(popup_container);
}

void QUENStore::startRoulette() {
    if (!initialised_) {
        rt::trace("##! Call initialiseRoulette first !");
        return;
    }
    structure->pillar->setVisible(true);
    rouletteManager->call();
}

std::shared_ptr<InfoPopup> QUENStore::createInfopopup(dorv::wit::BaseScreenManager& manager,
                                                      rt::DisplayObjectContainer& parent, const std::string& text,
                                                      bool overlay) {
    auto popup = dorv::wit::Popup::make<InfoPopup>(manager, overlay);
    popup->init(parent);
    popup->initialiseText(text, "");
    return popup;
}

// The caller's text is ignored; two line breaks are set in its place.
std::shared_ptr<WaitPopup> QUENStore::createWaitPopup(dorv::wit::BaseScreenManager& manager,
                                                      rt::DisplayObjectContainer& parent, const std::string&,
                                                      bool overlay) {
    auto popup = WAIT_POPUP_CLASS(manager, overlay);
    popup->init(parent);
    popup->initialiseText("\n\n", "");
    return popup;
}

rt::DisplayObjectPtr QUENStore::createX(dorv::wit::BaseScreenManager& manager) {
    auto mark = com::utils::Assets::create(X_MARK_SYMBOL);
    if (!mark) {
        rt::trace(std::string("ERROR: art has no symbol ") + X_MARK_SYMBOL);
        return nullptr;
    }
    // Only a bitmap has smoothing to set; other kinds of symbol skip this.
    if (auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(mark)) bitmap->setSmoothing(true);
    mark->setName("x_mark");
    mark->setScaleX(0.6);
    mark->setScaleY(0.6);
    auto root = manager.getRoot();
    // The origin is taken as the screen's centre, and the width is read after scaling. On an 800 x
    // 600 screen a mark 50 wide in the art measures 30, so x is 400 - 30 - 20 = 350 and y is 20 -
    // 300 = -280, 20 units in from the top and right edges.
    mark->setX(root->gameWidth / 2.0 - mark->width() - 20);
    mark->setY(20 - root->gameHeight / 2.0);
    return mark;
}

void QUENStore::fireEvent(const char* type, const std::optional<std::string>& prizeId) {
    // Stays empty when there is no prize, so a listener should test has_value before casting it to
    // std::string.
    std::any parameter;
    if (prizeId) parameter = *prizeId;
    dorv::force::SpecialEvent event(type, parameter);
    dispatchEvent(event);
}

}  // namespace quen_store
