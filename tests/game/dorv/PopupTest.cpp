/*
 * Opens popups on a Structure, drives them with frames and simulated fingers, and checks what they
 * dispatch, when, and who hears the touches. The fixture puts a full-screen clip beneath the
 * structure and counts the touches that reach it or the stage. open builds a popup, hooks its
 * events and initialises it; show lines the time up with a frame and starts the animation. Each
 * event lands in heard as type@milliseconds since show, so one list checks both order and timing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "dorv/force/SpecialEvent.h"
#include "dorv/wit/MessagePopup.h"
#include "dorv/wit/Structure.h"
#include "runtime/core/input.h"
#include "runtime/core/log.h"

using dorv::force::CoreListener;
using dorv::wit::MessagePopup;
using dorv::wit::Overlay;
using dorv::wit::Popup;

namespace {

// The rectangle is drawn around the clip's own origin, so x and y give its centre and a tap on
// local (0, 0), as tapOn makes, hits the middle.
std::shared_ptr<rt::MovieClip> box(double x, double y, double w, double h) {
    auto clip = std::make_shared<rt::MovieClip>();
    clip->graphics().beginFill(0x336699);
    clip->graphics().drawRect(-w / 2, -h / 2, w, h);
    clip->graphics().endFill();
    clip->setX(x);
    clip->setY(y);
    return clip;
}

// A 300 x 100 panel with OK on the left and cancel on the right.
class Panel : public Popup {
public:
    using Popup::Popup;
    void generateBackground() override { background = box(0, 0, 300, 100); }
    void generateButtons() override {
        okButton = box(-100, 0, 50, 50);
        cancelButton = box(100, 0, 50, 50);
    }
    // Places the buttons alone; the background made above is handed over through the background
    // member.
    void generateContent() override {
        container->addChild(okButton);
        container->addChild(cancelButton);
    }
};

class Popups : public dorvtest::FrameworkTest {
protected:
    Popups() {
        // Added before the structure and so drawn below it: a touch reaches this clip when nothing
        // in the structure takes it.
        stage->addChild(beneath);
        stage->addChild(structure);
        structure->pillar->correctStageScaleMode();
        beneath->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { ++beneathDowns; });
        stage->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { ++stageDowns; });
    }
    template <class P = Panel>
    std::shared_ptr<P> open(bool withOverlay = true) {
        auto popup = Popup::make<P>(*structure->screenManager, withOverlay);
        // These listeners go on before init, so nothing the popup dispatches is missed. They hold
        // the popup weakly, because a popup that owned a listener owning it back would never be
        // freed. Each event must carry the popup itself as a shared_ptr<Popup>, the exact type the
        // any_cast needs.
        for (const char* type : {Popup::SHOWED, Popup::OK_PRESSED, Popup::CANCEL_PRESSED, Popup::EVENT_DESTROYED})
            popup->addEventListener(type, CoreListener::function([this, weak = std::weak_ptr(popup)](rt::Event& e) {
                                        auto& special = dynamic_cast<dorv::force::SpecialEvent&>(e);
                                        EXPECT_EQ(std::any_cast<std::shared_ptr<Popup>>(special.parameter),
                                                  weak.lock());
                                        heard.push_back(e.type() + "@" + std::to_string(now() - shownAt));
                                    }));
        popup->onOk = [this] { ++oks; };
        popup->onCancel = [this] { ++cancels; };
        popup->init(*structure->pillar);
        if (popup->overlay)
            for (const char* type : {Overlay::SHOW_FINISHED, Overlay::HIDE_FINISED})
                popup->overlay->addEventListener(type, CoreListener::function([this](rt::Event& e) {
                                                     heard.push_back(e.type() + "@" + std::to_string(now() - shownAt));
                                                 }));
        return popup;
    }
    void show(Popup& popup) {
        // One frame runs first, so shownAt falls on a frame and the expected times stay the same
        // wherever in a test the popup is shown.
        frames(1);
        shownAt = now();
        popup.show();
    }
    void tap(rt::Point at) {
        input.touchDown(at);
        input.touchUp(at);
    }
    void tapOn(const rt::DisplayObject& object) { tap(object.localToGlobal({0, 0})); }

    std::shared_ptr<dorv::wit::Structure> structure = std::make_shared<dorv::wit::Structure>(720, 1280);
    std::shared_ptr<rt::MovieClip> beneath = box(360, 640, 720, 1280);
    rt::InputRouter input{stage};
    std::vector<std::string> heard;
    int64_t shownAt = 0;
    int oks = 0, cancels = 0, beneathDowns = 0, stageDowns = 0;
};

TEST_F(Popups, ShowAndCloseTimeline) {
    auto popup = open();
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(popup->x(), 360);
    EXPECT_EQ(popup->parent(), structure->pillar.get());
    // The dim layer sits directly below the panel, so it covers what lies beneath but not the
    // buttons.
    EXPECT_EQ(popup->getChildIndex(popup->overlay.get()), popup->getChildIndex(popup->container.get()) - 1);
    EXPECT_DOUBLE_EQ(popup->container->scaleX(), 1.01);
    show(*popup);
    // Opening starts from scale 0 and grows back to the fitted 1.01.
    EXPECT_EQ(popup->container->scaleX(), 0);
    advance(1000);
    EXPECT_DOUBLE_EQ(popup->container->scaleX(), 1.01);
    EXPECT_DOUBLE_EQ(popup->overlay->theOverlay->alpha(), 0.8);
    // Closing takes 434 ms to destroyed and 534 ms to hide_finished, counted from here: begun at
    // 1000, they come at 1434 and 1534. The dim layer thus finishes after the popup itself. The
    // panel ends at scale 3 and alpha 0, not at the values it opened with.
    popup->destroy();
    advance(1000);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"show_finished@534", "showed@634", "destroyed@1434", "hide_finished@1534"}));
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_FALSE(popup->overlay->visible());
    EXPECT_DOUBLE_EQ(popup->container->scaleX(), 3);
    EXPECT_EQ(popup->container->alpha(), 0);
}

TEST_F(Popups, AFingerOnTheDimLayerCancelsAndNoOneElseHearsIt) {
    auto popup = open();
    show(*popup);
    // Past showed at 634 ms, so the popup is fully open when the finger comes down.
    advance(700);
    // The panel covers about x 210 to 510 and y 590 to 690, so this point hits the dim layer.
    tap({20, 20});
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(beneathDowns + stageDowns, 0);
    EXPECT_EQ(heard.back(), "cancel_fired@" + std::to_string(now() - shownAt));
    advance(100);
    tap({20, 20});  // the fading layer no longer takes fingers
    EXPECT_EQ(cancels, 1);
    advance(1000);
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](auto& h) { return h.rfind("destroyed", 0) == 0; }), 1);
}

TEST_F(Popups, OkAndCancelButtons) {
    auto popup = open();
    show(*popup);
    advance(700);
    tapOn(*popup->cancelButton);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 0);
    auto other = open();
    show(*other);
    // Long enough for both popups: the first needs 534 ms to finish closing and the second 634 ms
    // to open.
    advance(700);
    tapOn(*other->okButton);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(Popups, ASecondOkBeforeTheCloseEndsDoesNotCloseTwice) {
    auto popup = open();
    show(*popup);
    advance(700);
    tapOn(*popup->okButton);
    advance(100);
    // The button still answers while the panel fades, unlike the dim layer, so onOk and ok_fired
    // come twice. The close does not restart: 700 + 534 = 1234, whereas one begun by this second
    // tap would end at 1334.
    tapOn(*popup->okButton);
    advance(1000);
    EXPECT_EQ(oks, 2);
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](auto& h) { return h.rfind("ok_fired", 0) == 0; }), 2);
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](auto& h) { return h.rfind("destroyed", 0) == 0; }), 1);
    EXPECT_EQ(heard.back(), "hide_finished@1234");  // the one close, begun at the first OK
}

TEST_F(Popups, ClosedWhileOpeningItClosesOnce) {
    auto popup = open();
    show(*popup);
    advance(200);
    // Closing at 200 ms cancels the rest of the opening: neither show_finished nor showed is
    // heard. The close runs its usual length from here, to 634 and 734.
    popup->destroy();
    advance(1500);
    EXPECT_EQ(heard, (std::vector<std::string>{"destroyed@634", "hide_finished@734"}));
    EXPECT_DOUBLE_EQ(popup->container->scaleX(), 3);
    EXPECT_FALSE(popup->overlay->visible());
}

TEST_F(Popups, WithoutOverlayTouchesAroundReachWhatLiesBeneath) {
    auto popup = open(false);
    EXPECT_EQ(popup->overlay, nullptr);
    show(*popup);
    advance(700);
    tap({20, 20});
    EXPECT_EQ(beneathDowns, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(popup->visible());
}

TEST_F(Popups, ScaleToScreenAndLaterChanges) {
    rt::LogCapture log;
    auto popup = open();
    EXPECT_DOUBLE_EQ(popup->contentRectangle->width, 300);
    popup->scaleToScreen();
    // The factor is the smaller of 540 / 300 = 1.8 and 192 / 100 = 1.92, so the panel fits both
    // ways. It multiplies the fitted scale already there instead of replacing it.
    EXPECT_DOUBLE_EQ(popup->container->scaleX(), 1.01 * 1.8);
    EXPECT_TRUE(log.contains("#Scale to screen 1.8 :300 - 100 //\\ 540 192"));

    auto late = box(0, 0, 10, 10);
    // A button put in place after init gets no press handling, so the tap below must leave oks at
    // 0.
    popup->okButton = late;  // not tied
    popup->container->addChild(late);
    // Read when the popup is shown, so it can still change after init. With 400, showed comes at
    // 434 instead of 634 and overtakes the dim layer's show_finished, which makes it the first
    // entry.
    popup->SHOW_TIME = 400;
    show(*popup);
    advance(1000);
    tapOn(*late);
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(heard.front(), "showed@434");
}

TEST_F(Popups, MessagePopupLaysOutItsTexts) {
    struct Message : MessagePopup {
        using MessagePopup::MessagePopup;
        void generateBackground() override { background = box(0, 0, 300, 100); }
    };
    auto popup = open<Message>();
    popup->initialiseText("Come back tomorrow", "");
    const double title = popup->titleText->textHeight();
    EXPECT_GT(title, 0);
    // An empty message leaves room for the title plus 30. With a title 30 high the background is
    // 60 high, and the title's y is -60 / 2 + 10 = -20, ten below the top edge.
    EXPECT_DOUBLE_EQ(popup->background->height(), 20 + title + 10);
    EXPECT_EQ(popup->titleText->width(), 280);
    EXPECT_EQ(popup->titleText->format().size, 22);
    EXPECT_EQ(popup->messageText->format().color, 0xCCCCCCu);
    EXPECT_FALSE(popup->messageText->mouseEnabled());
    const auto& kids = popup->container->children();
    ASSERT_EQ(kids.size(), 5u);
    EXPECT_EQ(kids[0], popup->background);
    EXPECT_EQ(kids[1], popup->messageText);
    EXPECT_EQ(kids[2], popup->titleText);
    EXPECT_EQ(kids[3], popup->okButton);
    EXPECT_EQ(kids[4], popup->cancelButton);
    EXPECT_DOUBLE_EQ(popup->titleText->y(), -popup->background->height() / 2 + 10);

    popup->changeText("Prize", "A new dress");
    // After changeText the background is fitted to the new texts by this call. With a message the
    // space beyond the two text heights is 40 instead of 30.
    popup->resizeBackground();
    EXPECT_DOUBLE_EQ(popup->background->height(),
                     20 + popup->titleText->textHeight() + popup->messageText->textHeight() + 20);
    EXPECT_DOUBLE_EQ(popup->messageText->y(), popup->titleText->y() + popup->titleText->textHeight() + 12);
}

TEST_F(Popups, TheOverlayOnItsOwn) {
    auto overlay = std::make_shared<Overlay>(structure->pillar);
    overlay->show();  // before init: nothing
    EXPECT_TRUE(overlay->visible());
    EXPECT_FALSE(overlay->available);
    overlay->init(*structure->pillar, 720, 1280, 0.5, 0x112233);
    EXPECT_FALSE(overlay->visible());
    // Without clicks the layer sends no CLICKED, yet it still keeps the touch from the clip and
    // the stage beneath.
    overlay->clickable = false;
    overlay->show();
    int clicks = 0;
    overlay->addEventListener(Overlay::CLICKED, CoreListener::function([&](rt::Event&) { ++clicks; }));
    advance(600);
    EXPECT_DOUBLE_EQ(overlay->theOverlay->alpha(), 0.5);
    tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(beneathDowns + stageDowns, 0);  // still swallowed
    overlay->beginVisible();
    // The overlay's own alpha is separate from that of theOverlay inside it, which carries the 0.5
    // given to init.
    EXPECT_EQ(overlay->alpha(), 1);
}

}  // namespace
