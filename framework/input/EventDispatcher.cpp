/*
 * Routes touches and key presses to registered listeners, in an order worked out afresh from the
 * scene for each new touch or press. A touch that begins is offered down that order, and the
 * listeners that accept it are kept as its claim; later phases go to the claim alone. Removal only
 * flags a listener while a dispatch runs, and the flagged ones are released when the outermost
 * dispatch ends. That is why the loops test the removed flag again before each callback.
 */
#include "input/EventDispatcher.h"

#include "base/Log.h"
#include "input/KeyListener.h"
#include "input/Touch.h"
#include "input/TouchListener.h"
#include "scene/Engine.h"
#include "scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace fw {

namespace {

// Numbers every shown node of the running scene in draw order: children below z 0, the node
// itself, then the rest; equal z in insertion order (getChildren is sorted so).
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
    // Returning before the children leaves the whole subtree without numbers, which is how
    // listeners under a hidden node drop out of the order.
    if (!node->isShown()) return;
    bool numberedSelf = false;
    for (Node* child : node->getChildren()) {
        if (!numberedSelf && child->getLocalZOrder() >= 0) {
            // The map's size is the next free number. With children at z -1 and 2, the first child
            // gets 0, the node 1 and the second child 2.
            order.emplace(node, order.size());
            numberedSelf = true;
        }
        numberInDrawOrder(child, order);
    }
    // Reached when there are no children or all of them are below z 0: the node is then drawn
    // after them.
    if (!numberedSelf) order.emplace(node, order.size());
}

// A node shown on screen: in the running scene, with itself and every ancestor shown.
bool isShownInRunningScene(const Node* node) {
    const Scene* running = Engine::getInstance()->getRunningScene();
    for (; node; node = node->getParent()) {
        if (!node->isShown()) return false;
        // Tested after isShown, so a hidden running scene counts as not shown. With no running
        // scene the walk ends at the root and gives false.
        if (node == running) return true;
    }
    return false;
}

}  // namespace

EventDispatcher* EventDispatcher::getInstance() {
    static EventDispatcher dispatcher;
    return &dispatcher;
}

// The engine is made first, so it outlives the dispatcher.
EventDispatcher::EventDispatcher() {
    Engine::getInstance()->addBinding(this);
}

EventDispatcher::~EventDispatcher() {
    Engine::getInstance()->removeBinding(this);
    for (EventListener* listener : listeners_) listener->release();
}

// --- listeners ---------------------------------------------------------------------------------

// Takes a reference to a new listener, or takes back one removed earlier in this dispatch (it is
// still held); false when the listener is registered already.
bool EventDispatcher::adopt(EventListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listener->retain();
        listeners_.push_back(listener);
    } else if (!listener->removed_) {
        log("addEventListener: listener already registered; ignored");
        return false;
    }
    listener->removed_ = false;
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("addEventListenerWithSceneGraphPriority: null %s ignored",
            listener ? "node" : "listener");
        return;
    }
    if (!adopt(listener)) return;
    // Both fields are set, since a listener taken back in mid-dispatch may have been registered
    // the other way before.
    listener->node_ = node;
    listener->fixedPriority_ = 0;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) {
        log("addEventListenerWithFixedPriority: null listener ignored");
        return;
    }
    if (!adopt(listener)) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
}

void EventDispatcher::markRemoved(EventListener* listener) {
    // The listener stays in the list and keeps its reference, so pointers held by a running loop
    // remain valid until the purge.
    listener->removed_ = true;
    // The node may be on its way out (this is called from its destructor): forget it now.
    listener->node_ = nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        return;
    markRemoved(listener);
    purgeRemoved();
}

bool EventDispatcher::hasListenerFor(const Node* node) const {
    return node &&
           std::any_of(listeners_.begin(), listeners_.end(), [node](const EventListener* l) {
               return l->node_ == node && !l->removed_ && l->enabled_ &&
                      dynamic_cast<const TouchListener*>(l);
           });
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node) return;
    for (EventListener* listener : listeners_) {
        if (listener->node_ == node) markRemoved(listener);
    }
    purgeRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* listener : listeners_) markRemoved(listener);
    // Cleared here and not left to the purge, which does nothing while a dispatch is running.
    claims_.clear();
    held_.clear();
    stick_ = Vec2();
    purgeRemoved();
}

// Releases removed listeners, but never while a dispatch may still be running one of them.
void EventDispatcher::purgeRemoved() {
    // A count and not a flag, because a callback may start another dispatch; only the outermost
    // one brings it back to 0.
    if (dispatching_ > 0) return;
    for (auto& [id, claim] : claims_) {
        // Claims hold plain pointers without a reference, so they must let go of a listener before
        // it is released below.
        std::erase_if(claim.listeners, [](TouchListener* l) { return l->removed_; });
    }
    std::vector<EventListener*> removed;
    std::erase_if(listeners_, [&](EventListener* l) {
        if (l->removed_) removed.push_back(l);
        return l->removed_;
    });
    // Released only once the list is consistent again: a release can delete the listener along
    // with whatever its callbacks captured, and those destructors may call back into the
    // dispatcher.
    for (EventListener* listener : removed) listener->release();
}

template <class T>
std::vector<T*> EventDispatcher::listenersInOrder() const {
    std::unordered_map<const Node*, size_t> drawOrder;
    if (Scene* running = Engine::getInstance()->getRunningScene()) {
        numberInDrawOrder(running, drawOrder);
    }
    std::vector<T*> before, scene, after;
    for (EventListener* base : listeners_) {
        auto* listener = dynamic_cast<T*>(base);
        if (!listener || listener->removed_) continue;
        if (listener->node_) {
            // Nodes outside the running scene or hidden have no number. Skipping them here also
            // guarantees that the lookups in the sort below succeed.
            if (drawOrder.contains(listener->node_)) scene.push_back(listener);
        } else {
            (listener->fixedPriority_ < 0 ? before : after).push_back(listener);
        }
    }
    // Smaller numbers come first, so -5 is asked before -1; priority 0 belongs to the group after
    // the scene. The sorts are stable, so equal priorities, and listeners on one node, keep their
    // order of registration.
    auto byPriority = [](const T* a, const T* b) { return a->fixedPriority_ < b->fixedPriority_; };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    std::stable_sort(scene.begin(), scene.end(), [&](const T* a, const T* b) {
        return drawOrder.at(a->node_) > drawOrder.at(b->node_);
    });
    before.insert(before.end(), scene.begin(), scene.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// --- touches -----------------------------------------------------------------------------------

void EventDispatcher::dispatchTouch(Phase phase, int touchId, Vec2 location) {
    ++dispatching_;
    if (phase == Phase::Began) {
        // Phases other than Began do nothing for a finger without a claim.
        begin(touchId, location);
    } else if (auto it = claims_.find(touchId); it != claims_.end()) {
        it->second.touch->moveTo(location);
        if (phase == Phase::Moved) {
            Claim claim = it->second;  // a copy: listeners may come and go while it is delivered
            deliver(phase, claim);
        } else {
            finish(phase, touchId);
        }
    }
    --dispatching_;
    purgeRemoved();
}

void EventDispatcher::begin(int touchId, Vec2 location) {
    // A finger that begins again without having ended: its old touch is over.
    if (claims_.contains(touchId)) finish(Phase::Cancelled, touchId);
    Claim claim{std::make_shared<Touch>(touchId, location), {}};
    Event event;
    for (TouchListener* listener : listenersInOrder<TouchListener>()) {
        if (listener->removed_ || !listener->enabled_ || !listener->onTouchBegan) continue;
        bool claimed = listener->onTouchBegan(claim.touch.get(), &event);
        if (claimed) claim.listeners.push_back(listener);
        // A listener that stops the event ends the search even if it did not claim the touch.
        // Those that claimed it earlier keep it.
        if (event.isStopped() || (claimed && listener->swallowTouches_)) break;
    }
    if (!claim.listeners.empty()) claims_[touchId] = std::move(claim);
}

void EventDispatcher::finish(Phase phase, int touchId) {
    // The claim must exist, as both callers have checked. It is erased before delivery, so a
    // callback that begins the same finger again stores a new claim that is not lost.
    auto it = claims_.find(touchId);
    Claim claim = std::move(it->second);
    claims_.erase(it);
    deliver(phase, claim);
}

void EventDispatcher::deliver(Phase phase, const Claim& claim) {
    Event event;
    for (TouchListener* listener : claim.listeners) {
        if (listener->removed_ || !listener->enabled_) continue;
        // A listener hidden during a touch is skipped but stays in the claim, so it hears later
        // moves if it is shown again.
        if (listener->node_ && !isShownInRunningScene(listener->node_)) continue;
        const auto& callback = phase == Phase::Moved   ? listener->onTouchMoved
                               : phase == Phase::Ended ? listener->onTouchEnded
                                                       : listener->onTouchCancelled;
        if (callback) callback(claim.touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::cancelAllTouches() {
    ++dispatching_;
    // Moved out first, so callbacks that begin or end touches change the member map and not the
    // one being walked.
    std::map<int, Claim> claims = std::move(claims_);
    claims_.clear();
    for (auto& [id, claim] : claims) deliver(Phase::Cancelled, claim);
    --dispatching_;
    purgeRemoved();
}

// --- keys --------------------------------------------------------------------------------------

void EventDispatcher::dispatchKey(Key key, bool down) {
    if (!down) {
        held_.erase(key);
        return;
    }
    // The key counts as held before any listener is asked, so isKeyDown is already true inside the
    // callback.
    if (!held_.insert(key).second) return;
    ++dispatching_;
    for (KeyListener* listener : listenersInOrder<KeyListener>()) {
        if (listener->removed_ || !listener->enabled_ || !listener->onKeyPressed) continue;
        if (listener->onKeyPressed(key)) break;
    }
    --dispatching_;
    purgeRemoved();
}

bool EventDispatcher::hasKeyFocus(const KeyListener* listener) const {
    for (const KeyListener* first : listenersInOrder<KeyListener>()) {
        // Disabled listeners and those without a callback are passed over, as dispatchKey does;
        // the first one left decides the answer.
        if (first->enabled_ && first->onKeyPressed) return first == listener;
    }
    return false;
}

}  // namespace fw
