// Named notifications between screens, delivered synchronously on the posting call, to the
// observers in the order they registered. Observers removed during a post are not called.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fw {

class Ref;

class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    // Does not retain the target; the target removes itself (usually in its destructor).
    void addObserver(Ref* target, std::function<void(Ref*)> callback, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* sender = nullptr);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        std::string name;
        std::function<void(Ref*)> callback;
        bool removed;
    };
    void purgeRemoved();
    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace fw
