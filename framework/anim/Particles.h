// Particle systems from the plist particle description (gravity mode and radial mode), and the
// batch node that groups systems sharing one texture. A system advances every frame while it
// runs; with auto-remove it leaves its parent once its duration is over and its particles died.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/Node.h"

namespace fw {

class Texture;

class ParticleSystem : public Node {
public:
    // Autoreleased; a missing file gives an empty system that emits nothing (one log line).
    static ParticleSystem* create(const std::string& plist);
    bool initWithFile(const std::string& plist);
    Texture* getTexture() const { return texture_; }
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    // Total emission time in seconds; -1 emits forever.
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    const std::string& getFile() const { return file_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const Transform& transform, uint32_t flags) override;
    void describe(nlohmann::json& out) const override;

protected:
    ParticleSystem();

private:
    struct Particle {
        Vec2 pos, dir;
        float radialAccel, tangentialAccel;
        float size, deltaSize, rotation, deltaRotation;
        float r, g, b, a, dr, dg, db, da;
        float life;
        // radial mode
        float angle, degreesPerSecond, radius, deltaRadius;
    };
    struct Config;
    std::string file_;
    Texture* texture_ = nullptr;  // owned by the texture cache
    std::vector<Particle> particles_;
    bool active_ = false;
    bool autoRemove_ = false;
    float duration_ = -1;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::shared_ptr<const Config> config_;
};

class ParticleBatch : public Node {
public:
    // Draws the systems added to it with one texture; `capacity` bounds their particles.
    static ParticleBatch* createWithTexture(Texture* texture, int capacity = 500);
    Texture* getTexture() const { return texture_; }
    int getCapacity() const { return capacity_; }

private:
    Texture* texture_ = nullptr;
    int capacity_ = 500;
};

}  // namespace fw
