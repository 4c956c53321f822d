#pragma once

#include <string>

namespace ysmar::platform {

class EventDispatcher;

// An event travelling to listeners. Display-list events that bubble go first to their
// target, then to each ancestor up to the stage; stopPropagation ends the trip after the
// current object's listeners, stopImmediatePropagation at once.
class Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* FULLSCREEN = "fullScreen";

    enum class Phase { None, AtTarget, Bubbling };

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    // Valid only while the event is being dispatched.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    template <class T>
    T* targetAs() const {
        return dynamic_cast<T*>(target_);
    }
    template <class T>
    T* currentTargetAs() const {
        return dynamic_cast<T*>(currentTarget_);
    }
    Phase eventPhase() const { return phase_; }

    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() {
        stopped_ = true;
        stoppedNow_ = true;
    }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedNow_; }
    void preventDefault() {
        if (cancelable_) {
            prevented_ = true;
        }
    }
    bool isDefaultPrevented() const { return prevented_; }

private:
    friend class EventDispatcher;
    friend class DisplayObject;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool prevented_ = false;
    Phase phase_ = Phase::None;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace ysmar::platform
