#include "input/NotificationCenter.h"

#include <algorithm>

namespace fw {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::addObserver(Ref* target, std::function<void(Ref*)> callback,
                                     const std::string& name) {
    // One registration per target and name: a screen set up twice still refreshes once.
    bool known = std::any_of(observers_.begin(), observers_.end(), [&](const Observer& o) {
        return !o.removed && o.target == target && o.name == name;
    });
    if (!known) observers_.push_back({target, name, std::move(callback), false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer& o : observers_) {
        if (o.target == target && o.name == name) o.removed = true;
    }
    purgeRemoved();
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (Observer& o : observers_) {
        if (o.target == target) o.removed = true;
    }
    purgeRemoved();
}

void NotificationCenter::postNotification(const std::string& name, Ref* sender) {
    ++posting_;
    // Observers added by a callback hear from the next post on; indices stay valid meanwhile.
    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        // A copy: the callback may add observers, which can move the vector.
        std::function<void(Ref*)> callback = observers_[i].callback;
        callback(sender);
    }
    --posting_;
    purgeRemoved();
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(observers_.begin(), observers_.end(),
                      [&](const Observer& o) { return !o.removed && o.name == name; }));
}

// Removed observers are dropped only when no post is walking the list.
void NotificationCenter::purgeRemoved() {
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

}  // namespace fw
