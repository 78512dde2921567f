/*
 * Queues draw callbacks and runs them by rising depth, ties in the order queued.
 */
#include "scene/Renderer.h"

#include <algorithm>

namespace fw {

void Renderer::addCustomCommand(double globalDepth, std::function<void(Renderer*)> command) {
    commands_.push_back({globalDepth, commands_.size(), std::move(command)});
}

void Renderer::flushCustomCommands() {
    std::vector<Command> running;
    // Emptying the member first lets a running command queue another, which waits for the next
    // flush.
    running.swap(commands_);
    std::stable_sort(running.begin(), running.end(),
                     [](const Command& a, const Command& b) { return a.depth < b.depth; });
    for (Command& command : running) command.call(this);
}

}  // namespace fw
