#pragma once
// The framework's panel: centred on the device over an optional dim layer,
// its content grows in from nothing when shown and grows to three times its
// size while fading out when closed. OK and cancel close it; a finger on the
// dim layer counts as cancel. Make one with `Popup::make<P>(...)`, which runs
// the construction steps that subclasses override.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dorv/force/AnimationObject.h"
#include "dorv/force/PillarClip.h"
#include "dorv/wit/Overlay.h"
#include "runtime/core/geometry.h"

namespace dorv::wit {

class BaseScreenManager;

class Popup : public force::PillarClip {
public:
    static constexpr const char* OK_PRESSED = "ok_fired";
    static constexpr const char* CANCEL_PRESSED = "cancel_fired";
    static constexpr const char* EVENT_DESTROYED = "destroyed";
    static constexpr const char* SHOWED = "showed";

    template <class P = Popup, class... Args>
    static std::shared_ptr<P> make(Args&&... args) {
        auto popup = std::make_shared<P>(std::forward<Args>(args)...);
        static_cast<Popup&>(*popup).build();
        return popup;
    }

    // Made hidden and not resizeable on the manager's root; `make` builds the rest.
    explicit Popup(BaseScreenManager& manager, bool hasOverlay = true);
    std::string className() const override { return "Popup"; }

    virtual void generateBackground() { background = std::make_shared<rt::MovieClip>(); }
    virtual void generateButtons();
    virtual void generateContent() { resizeBackground(); }
    // Places it at the device's centre in `parent`, its dim layer beneath the content.
    virtual void init(rt::DisplayObjectContainer& parent, std::any okvalue = {}, std::any cancelvalue = {});
    virtual void resizeBackground() {}
    void atOk(rt::Event&);
    void atCancel(rt::Event&);
    virtual void show();
    // The close; a second call while closing changes nothing.
    void destroy() override;
    virtual void destroyCompleting();
    virtual void showEnd();
    // Scales the content to about widthRatio of the device's width or heightRatio of its height.
    virtual void scaleToScreen(double widthRatio = 0.75, double heightRatio = 0.15);

    std::function<void()> onOk;
    std::function<void()> onCancel;
    std::shared_ptr<force::PillarClip> container;
    uint32_t SHOW_TIME = 600;
    uint32_t CLOSE_TIME = 400;
    force::AnimationObject::Properties DESTROY_ANIMATION;
    rt::DisplayObjectPtr background;
    std::shared_ptr<rt::MovieClip> okButton;
    std::shared_ptr<rt::MovieClip> cancelButton;
    int offsetX = 10;
    int offsetY = 10;
    std::any okValue;
    std::any cancelValue;
    std::shared_ptr<Overlay> overlay;
    bool hasOverlay;
    BaseScreenManager* manager;
    rt::DisplayObjectContainer* parentContainer = nullptr;
    std::optional<rt::Rectangle> contentRectangle;

protected:
    // The construction steps after the popup itself is made.
    virtual void build();
    void firePopupEvent(const char* type);

private:
    void tie(const std::shared_ptr<rt::MovieClip>& button, void (Popup::*action)(rt::Event&));

    std::shared_ptr<force::AnimationObject> showing_;
    bool closing_ = false;
};

}  // namespace dorv::wit
