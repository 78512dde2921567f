// Nodes that report what happens to them (dying, drawing, updating), for framework tests.
#pragma once

#include "scene/Node.h"

#include <string>
#include <vector>

namespace fwtest {

// Sets a flag when it is destroyed.
class DeathProbe : public fw::Node {
public:
    static DeathProbe* create(bool* dead) {
        auto* probe = new DeathProbe(dead);
        probe->autorelease();
        return probe;
    }
    ~DeathProbe() override { *dead_ = true; }

private:
    explicit DeathProbe(bool* dead) : dead_(dead) {}
    bool* dead_;
};

// Appends its name to a shared journal when drawn or updated.
class JournalNode : public fw::Node {
public:
    static JournalNode* create(const std::string& name, std::vector<std::string>* journal) {
        auto* node = new JournalNode(journal);
        node->setName(name);
        node->autorelease();
        return node;
    }
    void draw(fw::Renderer*, const fw::Transform&, uint32_t) override {
        journal_->push_back("draw " + getName());
    }
    void update(float) override { journal_->push_back("update " + getName()); }

private:
    explicit JournalNode(std::vector<std::string>* journal) : journal_(journal) {}
    std::vector<std::string>* journal_;
};

}  // namespace fwtest
