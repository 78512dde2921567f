// A particle description read from its plist (the particle-editor keys), and the cache that reads
// each file once so effects started later do not touch the disk. Descriptions are shared
// read-only by every system made from them.
#pragma once

#include "base/Types.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace fw {

struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;  // 0 … 1
};

struct ParticleConfig {
    enum class Mode { Gravity, Radial };
    Mode mode = Mode::Gravity;
    int maxParticles = 0;
    float duration = -1;  // seconds; negative emits forever
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;        // finishSize -1: keep the start size
    float rotationStart = 0, rotationStartVariance = 0;  // degrees, clockwise
    float rotationEnd = 0, rotationEndVariance = 0;
    ParticleColor startColor, startColorVariance, finishColor, finishColorVariance;
    Vec2 sourcePositionVariance;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    // Radial mode: particles turn around the emitter while their radius goes from max to min.
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees
    // Resource name of the picture (resolved against the plist's folder).
    std::string texture;
    // A destination factor of one (GL_ONE) adds the particles to what lies below: a glow.
    bool additive = false;

    // The description in the text of `plist` (which names it in log lines and resolves the
    // picture), or nothing when the text is no particle description.
    static std::optional<ParticleConfig> fromText(const std::string& text,
                                                  const std::string& plist);

    // Particles per second, so that a full system renews itself once per lifespan.
    float emissionRate() const { return life > 0 ? maxParticles / life : 0; }
};

class ParticleConfigCache {
public:
    static ParticleConfigCache* getInstance();
    // Reads the file the first time it is asked for; null (one log line) when it is missing or
    // not a particle description. The description stays valid while someone holds it.
    std::shared_ptr<const ParticleConfig> get(const std::string& plist);
    bool isLoaded(const std::string& plist) const { return configs_.count(plist) != 0; }
    void removeAll() { configs_.clear(); }

private:
    std::map<std::string, std::shared_ptr<const ParticleConfig>> configs_;
};

}  // namespace fw
