// One finger on the screen, in design coordinates (origin bottom-left), and the event passed to
// touch listeners with it.
#pragma once

#include "base/Types.h"

namespace fw {

class Touch {
public:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), start_(location), previous_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 start_;
    Vec2 previous_;
};

class Event {
public:
    // No listener below the current one sees this touch phase.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

}  // namespace fw
