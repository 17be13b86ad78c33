#pragma once
// Events carried through the display tree: a string type, the three phases,
// and the stop/cancel flags. Subclasses carry their own data.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
public:
    explicit Event(std::string_view type, bool bubbles = false, bool cancelable = false)
        : type_(type), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventPhase eventPhase() const { return phase_; }
    // The object the event was dispatched on, and the one whose listener runs now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedImmediate_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedImmediate_; }
    // Only a cancelable event can be prevented.
    void preventDefault() {
        if (cancelable_) prevented_ = true;
    }
    bool isDefaultPrevented() const { return prevented_; }

    // Type names.
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view EXIT_FRAME = "exitFrame";
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view CLOSE = "close";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view EXITING = "exiting";

private:
    friend class EventDispatcher;
    friend void broadcastFrameEvent(std::string_view type);
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventPhase phase_ = EventPhase::None;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    bool prevented_ = false;
};

// Touch or mouse, in stage units; local coordinates are the target's.
class MouseEvent : public Event {
public:
    explicit MouseEvent(std::string_view type, bool bubbles = true, double atStageX = 0, double atStageY = 0)
        : Event(type, bubbles, false), stageX(atStageX), stageY(atStageY) {}
    double stageX = 0;
    double stageY = 0;
    double localX = 0;
    double localY = 0;
    int touchPointId = 0;

    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view MOUSE_MOVE = "mouseMove";
    static constexpr std::string_view MOUSE_OVER = "mouseOver";
    static constexpr std::string_view MOUSE_OUT = "mouseOut";
    static constexpr std::string_view ROLL_OVER = "rollOver";
    static constexpr std::string_view ROLL_OUT = "rollOut";
};

enum class GesturePhase { Begin, Update, End, All };

// Pinch (scale factors) and rotate (degrees), delivered to the object under the last finger.
class GestureEvent : public Event {
public:
    GestureEvent(std::string_view type, GesturePhase gesturePhase, double atStageX = 0, double atStageY = 0)
        : Event(type, true, false), phase(gesturePhase), stageX(atStageX), stageY(atStageY) {}
    GesturePhase phase;
    double stageX = 0;
    double stageY = 0;
    double localX = 0;
    double localY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;  // degrees

    static constexpr std::string_view GESTURE_ZOOM = "gestureZoom";
    static constexpr std::string_view GESTURE_ROTATE = "gestureRotate";
};

// Key codes of the keys the app sees.
namespace Keyboard {
inline constexpr uint32_t BACKSPACE = 8;
inline constexpr uint32_t ENTER = 13;
inline constexpr uint32_t ESCAPE = 27;
inline constexpr uint32_t SPACE = 32;
inline constexpr uint32_t BACK = 0x01000016;  // the Android back key
inline constexpr uint32_t MENU = 0x01000012;
inline constexpr uint32_t SEARCH = 0x0100001F;
}  // namespace Keyboard

// Cancelable, so that a handler can keep the platform from acting on the key.
class KeyboardEvent : public Event {
public:
    KeyboardEvent(std::string_view type, uint32_t code) : Event(type, true, true), keyCode(code) {}
    uint32_t keyCode;

    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";
};

// A custom event carrying one value of any type.
class ParameterEvent : public Event {
public:
    ParameterEvent(std::string_view type, std::any value = {}, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable), parameter(std::move(value)) {}
    std::any parameter;
};

}  // namespace rt
