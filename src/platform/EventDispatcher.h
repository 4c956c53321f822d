#pragma once

#include "platform/Event.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace ysmar::platform {

// Names one listener, so that adding it again does not add it twice and removing it
// later finds the same one. The member-function overloads below build keys from the
// object and the method, which is what game code normally uses.
struct ListenerKey {
    const void* owner = nullptr;
    std::string method;
    bool operator==(const ListenerKey& o) const = default;
};

using ListenerId = std::uint64_t;  // 0 is never a listener
using Listener = std::function<void(Event&)>;

// Anything that sends events: display objects, sound channels, loaders.
//
// Rules the game relies on:
// - A listener added with a key that is already registered for the type is not added
//   again (the first registration keeps its place).
// - Adding and removing listeners while an event is being delivered is safe: a listener
//   removed during delivery is not called any more, one added during delivery waits for
//   the next event.
// - enterFrame is not dispatched per object: EventDispatcher::dispatchEnterFrame() sends
//   it once a frame to every enterFrame listener of every dispatcher, in the order the
//   listeners were registered, whether the object is on the stage or not.
class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A listener without a key: every call adds a new one; remove it by its id.
    ListenerId addEventListener(const std::string& type, Listener fn);
    // A keyed listener: no duplicate for the same (type, key).
    ListenerId addEventListener(const std::string& type, const ListenerKey& key, Listener fn);

    // obj->method(event), keyed by (obj, method). The listener holds no reference: the
    // object must remove it before it goes (or be this dispatcher or part of it).
    template <class O, class T, class E>
    requires std::is_convertible_v<O*, T*> ListenerId addEventListener(const std::string& type, O* obj,
                                                                       void (T::*method)(E&)) {
        T* raw = obj;
        return addEntry(type, keyOf(static_cast<const T*>(raw), method), bind(raw, method), {}, {});
    }
    // As above, but the listener keeps obj alive until it is removed (a fade kept alive
    // only by its frame listener).
    template <class O, class T, class E>
    ListenerId addEventListener(const std::string& type, const std::shared_ptr<O>& obj,
                                void (T::*method)(E&)) {
        T* raw = obj.get();
        return addEntry(type, keyOf(raw, method), bind(raw, method), obj, {});
    }
    // As above, but the listener keeps no reference and lapses when obj is gone.
    template <class O, class T, class E>
    ListenerId addEventListener(const std::string& type, const std::weak_ptr<O>& obj, void (T::*method)(E&)) {
        auto locked = obj.lock();
        T* raw = locked.get();
        return addEntry(type, keyOf(raw, method), bind(raw, method), {}, obj);
    }

    bool removeEventListener(ListenerId id);
    bool removeEventListener(const std::string& type, const ListenerKey& key);
    template <class O, class T, class E>
    requires std::is_convertible_v<const O*, const T*>
    bool removeEventListener(const std::string& type, const O* obj, void (T::*method)(E&)) {
        return removeEventListener(type, keyOf(static_cast<const T*>(obj), method));
    }
    template <class O, class T, class E>
    bool removeEventListener(const std::string& type, const std::shared_ptr<O>& obj, void (T::*method)(E&)) {
        return removeEventListener(type, keyOf(static_cast<const T*>(obj.get()), method));
    }
    void removeAllEventListeners();

    // A listener for a lambda that takes a MouseEvent& (or another event class); events
    // of other classes are ignored:  addEventListener(MouseEvent::MOUSE_UP, typed<MouseEvent>(fn))
    template <class E, class F>
    static Listener typed(F fn) {
        return [fn = std::move(fn)](Event& event) mutable {
            if (auto* e = dynamic_cast<E*>(&event)) {
                fn(*e);
            }
        };
    }

    bool hasEventListener(const std::string& type) const;
    // Delivers the event to this object's listeners (display objects also bubble it).
    // Returns false when a listener called preventDefault.
    virtual bool dispatchEvent(Event& event);

    // One frame: enterFrame to every registered listener, in registration order.
    static void dispatchEnterFrame();
    // How many enterFrame listeners exist in the whole program (for tests and traces).
    static std::size_t enterFrameListenerCount();
    // How many frames have been dispatched since the program started: the clock of input
    // timing, which tests step by hand like everything else.
    static std::uint64_t frameCount();

    template <class T, class E>
    static ListenerKey keyOf(const T* obj, void (T::*method)(E&)) {
        ListenerKey key;
        key.owner = obj;
        key.method.assign(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }

protected:
    // Calls this object's listeners for the event as its current target.
    void invokeListeners(Event& event);

private:
    struct Entry;

    template <class T, class E>
    static Listener bind(T* obj, void (T::*method)(E&)) {
        return [obj, method](Event& event) {
            if constexpr (std::is_same_v<E, Event>) {
                (obj->*method)(event);
            } else if (auto* typed = dynamic_cast<E*>(&event)) {
                (obj->*method)(*typed);
            }
        };
    }

    ListenerId addEntry(const std::string& type, const ListenerKey& key, Listener fn,
                        std::shared_ptr<void> strong, std::weak_ptr<void> weak);
    void dropEntry(const std::shared_ptr<Entry>& entry);

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace ysmar::platform
