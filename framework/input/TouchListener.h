// A one-by-one touch listener. `onTouchBegan` returns whether it claims the touch; a claimed
// touch then gets moved, ended or cancelled. A swallowing listener that claims a touch hides it
// from the listeners below.
#pragma once

#include "input/EventListener.h"

#include <functional>

namespace fw {

class Event;
class Touch;

class TouchListener : public EventListener {
public:
    static TouchListener* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

private:
    friend class EventDispatcher;
    TouchListener() = default;
    bool swallowTouches_ = false;
};

}  // namespace fw
