/*
 * Builds the batch node and counts live particles over its direct children, the figure a child
 * system subtracts from the batch's capacity before it emits.
 */
#include "anim/Particles.h"

namespace fw {

ParticleBatch* ParticleBatch::createWithTexture(Texture* texture, int capacity) {
    auto* batch = new ParticleBatch();
    if (!batch->init()) {
        batch->release();
        return nullptr;
    }
    batch->texture_ = texture;
    batch->capacity_ = capacity;
    batch->autorelease();
    return batch;
}

size_t ParticleBatch::getParticleCount() const {
    size_t count = 0;
    for (const Node* child : getChildren()) {
        // Children of other node types are skipped.
        if (const auto* system = dynamic_cast<const ParticleSystem*>(child)) {
            count += system->getParticleCount();
        }
    }
    return count;
}

}  // namespace fw
