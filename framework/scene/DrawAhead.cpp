/*
 * Works through a queue of trees one step a call: a tree is made, then written down as commands,
 * then drawn over as many calls as it takes.
 */
#include "scene/DrawAhead.h"

#include "scene/Backend.h"

#include <utility>

namespace fw {

void DrawAhead::add(std::function<Node*()> make) {
    if (!drawn_) return;
    jobs_.push_back({std::move(make), {}, {}, false, 0});
}

bool DrawAhead::drawSlice(Backend& backend) {
    if (jobs_.empty()) return false;
    Job& job = jobs_.front();
    if (!job.tree && !job.written) {
        job.tree = job.make();
        if (!job.tree) job.written = true;
    } else if (!job.written) {
        job.list.setOutputScale(backend.outputScale());
        job.tree->visit(&job.list, Transform::identity(), 0, 255);
        job.list.flushCustomCommands();
        job.written = true;
    } else {
        job.next = backend.drawAhead(job.list, job.next, kSliceSeconds);
    }
    // A null tree leaves its list empty, so 0 >= 0 drops the job in the same call.
    if (job.written && job.next >= job.list.size()) jobs_.pop_front();
    return !jobs_.empty();
}

}  // namespace fw
