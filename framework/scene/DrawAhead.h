// Trees of nodes a later frame will show, drawn ahead of it where nothing shows, a slice at a
// time (Backend::drawAhead), so that the frame that first shows them does not upload their
// pictures, render their texts and set up the renderer's ways of drawing them all at once. A
// host with time between frames (the browser, whose long tasks hold up the page) draws the
// slices there, one to a task; others never do, and the frames draw as before.
#pragma once

#include "base/RefPtr.h"
#include "scene/DrawList.h"
#include "scene/Node.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace fw {

class Backend;

class DrawAhead {
public:
    // About this long a slice draws for, at full speed: a phone four times slower still keeps
    // its tasks under 50 ms.
    static constexpr double kSliceSeconds = 0.006;

    // Only a queue its host draws takes trees: the others' would only grow.
    explicit DrawAhead(bool drawn = true) : drawn_(drawn) {}
    void setDrawn(bool drawn) { drawn_ = drawn; }

    // `make` gives the tree when its turn comes (a layout a popup will open, the scene of the
    // first frame); the queue holds it until its drawing is done. The tree must not change while
    // its slices are drawn. Ignored by a queue that is not drawn.
    void add(std::function<Node*()> make);
    // One slice with `backend`: the next tree made, or written down at the backend's scale, or
    // drawn on from where the last slice stopped. True while anything is left to draw.
    bool drawSlice(Backend& backend);
    bool isEmpty() const { return jobs_.empty(); }
    void clear() { jobs_.clear(); }

private:
    struct Job {
        std::function<Node*()> make;
        RefPtr<Node> tree;
        DrawList list;
        bool written = false;
        size_t next = 0;
    };
    std::deque<Job> jobs_;
    bool drawn_;
};

}  // namespace fw
