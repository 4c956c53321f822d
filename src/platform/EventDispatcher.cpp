/*
 * Each listener is a shared Entry record held in its dispatcher's list and, for enterFrame, also
 * in one list for the whole program, in registration order. Adding creates an Entry with a fresh
 * id; a keyed add first looks for an existing entry with the same (type, key). Removal marks the
 * entry removed, takes it out of both lists, and only then frees its function and strong
 * reference. Delivery first copies the matching entries into a batch, so listeners added meanwhile
 * wait for the next event and removed ones are skipped by their flag.
 */
#include "platform/EventDispatcher.h"

#include <algorithm>
#include <utility>

namespace ysmar::platform {

// The removed flag lets batches that still hold this entry skip it; weakOwner is set only when a
// weak owner was live at registration, so an entry without one never lapses.
struct EventDispatcher::Entry {
    ListenerId id = 0;
    std::string type;
    bool keyed = false;
    ListenerKey key;
    Listener fn;
    std::shared_ptr<void> strong;
    std::weak_ptr<void> weak;
    bool weakOwner = false;
    bool removed = false;
    EventDispatcher* owner = nullptr;
};

namespace {

// Shared by every dispatcher and starting at 1, so id 0 never names a listener.
ListenerId nextId = 1;

// Every enterFrame listener of the program, in registration order.
std::vector<std::shared_ptr<void>>& enterFrameList() {
    static std::vector<std::shared_ptr<void>> list;
    return list;
}

// Counted up once per dispatchEnterFrame call.
std::uint64_t frames = 0;

bool isEnterFrame(const std::string& type) {
    return type == Event::ENTER_FRAME;
}

}  // namespace

// Dropping every entry here keeps the program-wide enterFrame list free of entries whose owner is
// gone.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    auto entry = std::make_shared<Entry>();
    entry->id = nextId++;
    entry->type = type;
    entry->fn = std::move(fn);
    entry->owner = this;
    entries_.push_back(entry);
    if (isEnterFrame(type)) {
        enterFrameList().push_back(entry);
    }
    return entry->id;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, const ListenerKey& key, Listener fn) {
    return addEntry(type, key, std::move(fn), {}, {});
}

ListenerId EventDispatcher::addEntry(const std::string& type, const ListenerKey& key, Listener fn,
                                     std::shared_ptr<void> strong, std::weak_ptr<void> weak) {
    // A duplicate (type, key) returns the first entry's id; the new fn and strong reference are
    // discarded.
    for (const auto& e : entries_) {
        if (e->keyed && e->type == type && e->key == key) {
            return e->id;
        }
    }
    // The unkeyed add pushes the new entry at the back, so back() is the entry just made.
    ListenerId id = addEventListener(type, std::move(fn));
    Entry& entry = *entries_.back();
    entry.keyed = true;
    entry.key = key;
    entry.strong = std::move(strong);
    // Read before the move below, which leaves weak empty.
    entry.weakOwner = !weak.expired();
    entry.weak = std::move(weak);
    return id;
}

void EventDispatcher::dropEntry(const std::shared_ptr<Entry>& entry) {
    entry->removed = true;
    // The listener may hold the last reference to its owner, and the owner may hold this
    // dispatcher: release it only after the entry is out of our lists.
    std::shared_ptr<void> keep = std::move(entry->strong);
    entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
    if (isEnterFrame(entry->type)) {
        auto& list = enterFrameList();
        // The list holds shared_ptr<void>, and the cast pointer compares equal to the same Entry.
        list.erase(std::remove(list.begin(), list.end(), std::static_pointer_cast<void>(entry)), list.end());
    }
    // Frees the closure; a listener that is running at this moment survives through the caller's
    // local copy of fn.
    entry->fn = nullptr;
    keep.reset();
}

bool EventDispatcher::removeEventListener(ListenerId id) {
    for (const auto& e : entries_) {
        if (e->id == id) {
            // Copied so the Entry outlives its erasure from entries_; the loop returns at once
            // instead of iterating the changed vector.
            auto entry = e;
            dropEntry(entry);
            return true;
        }
    }
    return false;
}

bool EventDispatcher::removeEventListener(const std::string& type, const ListenerKey& key) {
    for (const auto& e : entries_) {
        if (e->keyed && e->type == type && e->key == key) {
            auto entry = e;
            dropEntry(entry);
            return true;
        }
    }
    return false;
}

void EventDispatcher::removeAllEventListeners() {
    while (!entries_.empty()) {
        // Each dropEntry shrinks entries_ by one, so the loop ends.
        auto entry = entries_.back();
        dropEntry(entry);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->type == type; });
}

// target_ is left set after delivery; only phase and currentTarget are cleared.
bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    event.phase_ = Event::Phase::AtTarget;
    invokeListeners(event);
    event.phase_ = Event::Phase::None;
    event.currentTarget_ = nullptr;
    return !event.isDefaultPrevented();
}

void EventDispatcher::invokeListeners(Event& event) {
    event.currentTarget_ = this;
    // A snapshot: listeners added by a callback are not in it, and removed ones are caught by the
    // removed flag.
    std::vector<std::shared_ptr<Entry>> batch;
    for (const auto& e : entries_) {
        if (e->type == event.type()) {
            batch.push_back(e);
        }
    }
    for (const auto& e : batch) {
        if (e->removed) {
            continue;
        }
        // The weak owner is gone: the entry is dropped, not called.
        if (e->weakOwner && e->weak.expired()) {
            e->owner->dropEntry(e);
            continue;
        }
        Listener fn = e->fn;  // the listener may remove itself (and free its closure) while it runs
        event.currentTarget_ = e->owner;
        fn(event);
        if (event.immediatePropagationStopped()) {
            break;
        }
    }
}

void EventDispatcher::dispatchEnterFrame() {
    ++frames;
    // Copied so that listeners added during this frame first run next frame, and ones removed are
    // skipped by their flag.
    std::vector<std::shared_ptr<void>> batch = enterFrameList();
    for (const auto& p : batch) {
        auto e = std::static_pointer_cast<Entry>(p);
        if (e->removed) {
            continue;
        }
        if (e->weakOwner && e->weak.expired()) {
            e->owner->dropEntry(e);
            continue;
        }
        // A fresh event per listener, so stopping propagation in one listener does not silence the
        // rest.
        Event event(Event::ENTER_FRAME);
        event.target_ = e->owner;
        event.currentTarget_ = e->owner;
        event.phase_ = Event::Phase::AtTarget;
        Listener fn = e->fn;
        fn(event);
    }
}

std::uint64_t EventDispatcher::frameCount() {
    return frames;
}

std::size_t EventDispatcher::enterFrameListenerCount() {
    return enterFrameList().size();
}

}  // namespace ysmar::platform
