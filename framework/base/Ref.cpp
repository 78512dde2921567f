/*
 * Keeps the reference count and the pool that gives references back later. Autorelease lists the
 * object without changing its count, so an object listed twice is released twice by the drain.
 */
#include "base/Ref.h"

#include <algorithm>

namespace fw {

Ref::~Ref() = default;

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // A destructor may autorelease new objects; they belong to this drain too.
    while (!objects_.empty()) {
        std::vector<Ref*> draining;
        // Swapped out first, because addObject during a release would grow the vector this loop is
        // reading.
        draining.swap(objects_);
        for (Ref* object : draining) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace fw
