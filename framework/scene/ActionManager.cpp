/*
 * Runs the actions of nodes from one list kept in start order, where an entry holds a reference to
 * its action and one to its node. Removal takes two steps: the entry is marked and its action
 * stopped, then it is taken out and both references are given up, at once outside a pass or at the
 * end of update. Marked entries stay in place until then, so a pass can go on counting by index.
 */
#include "scene/ActionManager.h"

#include "scene/Node.h"

#include <algorithm>

namespace fw {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void ActionManager::addAction(Action* action, Node* target) {
    // purgeRemoved pays back both retains.
    action->retain();
    target->retain();
    action->startWithTarget(target);
    entries_.push_back({action, target, false});
}

void ActionManager::removeAction(Action* action) {
    for (Entry& entry : entries_) {
        if (entry.action == action && !entry.removed) markRemoved(entry);
    }
    if (!updating_) purgeRemoved();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& entry : entries_) {
        if (entry.target == target && !entry.removed) markRemoved(entry);
    }
    if (!updating_) purgeRemoved();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& entry : entries_) {
        // Only the first match in start order goes.
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) {
            markRemoved(entry);
            break;
        }
    }
    if (!updating_) purgeRemoved();
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    // Waiting actions of a node that is not running count too.
    return std::count_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.target == target && !entry.removed;
    });
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Indices: actions may start others while they step (those run from the next frame).
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || !entries_[i].target->isRunning()) continue;
        Action* action = entries_[i].action;
        action->step(dt);
        // Looked up by index again: a step that adds an action may move the entries, and one that
        // removes this action has already stopped it.
        if (!entries_[i].removed && action->isDone()) markRemoved(entries_[i]);
    }
    updating_ = false;
    purgeRemoved();
}

void ActionManager::removeAll() {
    for (Entry& entry : entries_) {
        if (!entry.removed) markRemoved(entry);
    }
    if (!updating_) purgeRemoved();
}

void ActionManager::markRemoved(Entry& entry) {
    entry.removed = true;
    entry.action->stop();
}

void ActionManager::purgeRemoved() {
    std::vector<Entry> removed;
    std::erase_if(entries_, [&](const Entry& entry) {
        if (entry.removed) removed.push_back(entry);
        return entry.removed;
    });
    // Through the pool: the action or its node may be the caller of this removal.
    for (const Entry& entry : removed) {
        entry.action->autorelease();
        entry.target->autorelease();
    }
}

}  // namespace fw
