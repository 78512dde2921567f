// Particle systems from the plist particle description (gravity mode and radial mode), and the
// batch node that groups systems sharing one texture. A system advances every frame while it
// runs; with auto-remove it leaves its parent once its duration is over and its particles died.
// Variances come from the system's own fixed-seed generator: an effect looks the same every run
// and never draws from the game's random sequence.
#pragma once

#include "scene/Node.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fw {

class Texture;
struct ParticleConfig;

class ParticleSystem : public Node {
public:
    // Autoreleased; a missing file gives an empty system that emits nothing (one log line).
    static ParticleSystem* create(const std::string& plist);
    bool initWithFile(const std::string& plist);
    // Owned by the texture cache; null when the description or its picture is missing.
    Texture* getTexture() const { return texture_; }
    // Starts emitting afresh (the same particles as the first time).
    void resetSystem();
    // Stops emitting; live particles play out.
    void stopSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    // Total emission time in seconds; -1 emits forever.
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    const std::string& getFile() const { return file_; }
    // Where each live particle is, in the system's own space.
    std::vector<Vec2> getParticlePositions() const;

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
    // How many more particles the system may have now (its own limit and its batch's).
    size_t room() const;
    void emit(size_t count);
    Particle makeParticle();
    void advance(Particle& particle, float dt) const;
    // Uniform in [-1, 1].
    float variance();

    std::string file_;
    Texture* texture_ = nullptr;  // owned by the texture cache
    std::vector<Particle> particles_;
    bool active_ = false;
    bool autoRemove_ = false;
    float duration_ = -1;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::shared_ptr<const ParticleConfig> config_;
    std::minstd_rand random_;
};

class ParticleBatch : public Node {
public:
    // Autoreleased. Draws the systems added to it (all of `texture`, owned by the texture
    // cache); `capacity` bounds their particles together.
    static ParticleBatch* createWithTexture(Texture* texture, int capacity = 500);
    Texture* getTexture() const { return texture_; }
    int getCapacity() const { return capacity_; }
    // Live particles of the systems among its children.
    size_t getParticleCount() const;

private:
    Texture* texture_ = nullptr;
    int capacity_ = 500;
};

}  // namespace fw
