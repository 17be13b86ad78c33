/*
 * Lays the game cards out in a grid and turns a finger's drag into an eased vertical scroll. init
 * sorts, places the cards and builds the clipping window, then waits for the stage before
 * listening for a finger. A finger down starts a per-frame loop that keeps re-aiming one animation
 * of the content's y, and a finger up ends the loop. gameList has to be filled before init is
 * called.
 */
#include "more_games/Z_SlideList.h"

#include <algorithm>
#include <cmath>

#include "more_games/CrossPromotion.h"
#include "more_games/Z_Animator.h"
#include "runtime/core/stage.h"

namespace more_games {

Z_SlideList::Z_SlideList() = default;

double Z_SlideList::init(double width, double height) {
    sortInstalledLast();
    $width = width;
    layout(width, height);

    // An invisible fill behind the window, so that a drag can also start in the gaps between
    // cards.
    hitArea_ = std::make_shared<rt::Sprite>();
    hitArea_->graphics().beginFill(0x000000, 0);
    hitArea_->graphics().drawRect(0, 0, width, $height - 20);
    hitArea_->setY(10);
    // The window clips the content to width x ($height - 20) from y 10. A scroll
    // rectangle clips as a mask of that rectangle would, for the price of a clip.
    window_ = std::make_shared<rt::Sprite>();
    window_->setY(10);
    window_->setScrollRect(rt::Rectangle{0, 10, width, $height - 20});
    window_->addChild(content);
    addChildAt(hitArea_, 0);
    addChild(window_);

    // The content's y when its last row is fully up: with 1000 of content in a height of 500 it is
    // 480 - 1000 = -520. As $height never exceeds the content height, the bound is at most -20,
    // which keeps the clamp in onFrame valid.
    topBound_ = ($height - 20) - contentHeight_;
    if (stage()) onAddedToStage();
    else addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { onAddedToStage(); });
    return $height;
}

// Rebuilds gameList without its null entries; each group keeps its own order.
void Z_SlideList::sortInstalledLast() {
    std::vector<std::shared_ptr<GameBox>> notInstalled;
    for (const auto& card : gameList) {
        if (!card) continue;
        (card->isInstalled() ? installedList : notInstalled).push_back(card);
    }
    gameList = std::move(notInstalled);
    gameList.insert(gameList.end(), installedList.begin(), installedList.end());
    CrossPromotion::sharedTracker().trackAction("Installed games number", std::to_string(installedList.size()));
}

void Z_SlideList::layout(double width, double height) {
    contentHeight_ = 0;
    if (!gameList.empty()) {
        const double w = GameBox::$width;
        const double h = GameBox::$height;
        // The spare width is split evenly into five gaps, outer edges included. With a width of
        // 900 and cards 200 wide the gap is 20, so card 5 (column 1, row 1) stands at x 20 + 220 =
        // 240.
        const double gap = (width - kColumns * w) / (kColumns + 1);
        for (size_t i = 0; i < gameList.size(); ++i) {
            const auto& card = gameList[i];
            const size_t row = i / kColumns;
            card->setX(gap + double(i % kColumns) * (w + gap));
            card->setY(kRowGap + double(row) * (h + kRowGap));
            card->slideList = this;
            content->addChild(card);
        }
        const auto& last = gameList.back();
        contentHeight_ = last->y() + last->height() + kRowGap;
    }
    $height = std::min(contentHeight_, height);
}

void Z_SlideList::onAddedToStage() {
    // The list can be put on a stage more than once; the flag keeps a second finger listener from
    // being added.
    if (listening_) return;
    listening_ = true;
    targetY_ = content->y();
    addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { onFingerDown(); });
}

void Z_SlideList::onFingerDown() {
    // A scroll still running would write the content's y beside the new one.
    if (scroll_) scroll_->kill();
    // Clears what a previous drag left if its finger up never arrived, before new listeners
    // overwrite the stored handles.
    onFingerUp();
    lastFingerY_ = mouseY();
    scroll_ = Z_Animator::main().create(content, 200, {{"y", content->y()}});
    frameListener_ = addEventListener(
        rt::Event::ENTER_FRAME, [this](rt::Event&) { onFrame(); }, false, 10);
    // The release is heard on the stage because the finger may have left the list by then. The
    // weak reference keeps the listener from prolonging the list's life, and enlistEvent lets
    // removeAllEventListeners take it off too.
    if (rt::Stage* onStage = stage()) {
        auto stageRef = onStage->sharedAs<rt::EventDispatcher>();
        stageUpTarget_ = stageRef;
        stageUpListener_ = stageRef->addEventListener(rt::MouseEvent::MOUSE_UP, [weak = weak_from_this()](rt::Event&) {
            if (auto self = weak.lock()) static_cast<Z_SlideList*>(self.get())->onFingerUp();
        });
        enlistEvent(stageRef, rt::MouseEvent::MOUSE_UP, stageUpListener_);
    }
}

void Z_SlideList::onFrame() {
    const double fingerY = mouseY();
    const double dy = fingerY - lastFingerY_;
    const double sign = dy < 0 ? -1 : 1;
    const double d = std::abs(dy);
    scroll_->animationTime = int64_t(std::min(400.0, 100 + 10 * d));
    if (!sliding && d > 2) sliding = true;
    // The shift grows faster than the finger's movement: 10 units in a frame give 10 x (7 + 2) =
    // 90, over 200 ms. A still finger gives 0, so the target becomes the content's present y and
    // the list halts there.
    targetY_ = std::clamp(content->y() + sign * d * (7 + 0.2 * d), topBound_, 0.0);
    scroll_->targetProperties = {{"y", targetY_}};
    Z_Animator::main().enlist(scroll_);
    lastFingerY_ = fingerY;
}

// Leaves scroll_ running, so the list glides on to its last target. It may be called with no drag
// under way, as zero handles are skipped.
void Z_SlideList::onFingerUp() {
    sliding = false;
    if (frameListener_) removeEventListener(rt::Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
    if (stageUpListener_) {
        if (auto target = stageUpTarget_.lock()) target->removeEventListener(stageUpListener_);
        // The stage drops only its own entry; the record made by enlistEvent has to be erased
        // here.
        std::erase_if(eventList, [&](const Z_EventBase& r) { return r.listener.id == stageUpListener_; });
    }
    stageUpListener_ = 0;
}

}  // namespace more_games
