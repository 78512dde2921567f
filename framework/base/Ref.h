// Intrusive reference counting for every framework object, and the per-frame autorelease pool.
// create…() factories return an object whose one reference belongs to the pool: it dies when the
// pool drains at the end of the frame unless someone (usually a parent node) retained it.
#pragma once

#include <cstddef>
#include <vector>

namespace fw {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object is deleted when the count reaches zero.
    void release();
    // Hands one reference to the current pool, which releases it when it drains.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// The pool the framework drains after each frame (and tests may drain by hand).
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void addObject(Ref* object);
    // Releases every object added since the last drain, in the order they were added.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// The end of every create…(): an object whose init succeeded goes to the pool and is returned;
// one that failed is deleted and null returned.
template <typename T>
T* autoreleasedOrNull(T* object, bool initialized) {
    if (!initialized) {
        static_cast<Ref*>(object)->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace fw
