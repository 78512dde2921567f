/*
 * Simulates and draws one effect from a shared ParticleConfig. Each update emits what the rate and
 * the free room allow, then ages the particles, drops the dead ones and moves the rest; draw only
 * reads the result. makeParticle turns start and finish values into per-second changes, so advance
 * needs just the time step. Variation comes from one seeded generator, which makes the order of
 * the draws part of how an effect looks.
 */
#include "anim/ParticleConfig.h"
#include "anim/Particles.h"
#include "scene/Renderer.h"
#include "scene/Texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// Every system starts its generator here, so an effect replays identically.
constexpr unsigned kParticleSeed = 16807;

float radians(float degrees) {
    return degrees * 3.14159265358979f / 180;
}

float clampUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

uint8_t toByte(float unit) {
    // Clamping comes first because the cast would wrap: 1.01 would give 258 and end up as 2.
    // Rounding takes 0.5 to 128.
    return static_cast<uint8_t>(std::lround(clampUnit(unit) * 255));
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(kParticleSeed) {}

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    auto* system = new ParticleSystem();
    // A missing description still gives a node the caller can place and add: it shows nothing.
    system->initWithFile(plist);
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    if (!Node::init()) return false;
    file_ = plist;
    config_ = ParticleConfigCache::getInstance()->get(plist);
    // Leaving here on a new system keeps active_ false and the particle list empty, so update and
    // draw do not reach the null config_.
    if (!config_) return false;
    texture_ = config_->texture.empty() ? nullptr
                                        : TextureCache::getInstance()->addImage(config_->texture);
    duration_ = config_->duration;
    resetSystem();
    return true;
}

// duration_ is left alone, so a value given to setDuration survives a restart, while initWithFile
// overwrites it.
void ParticleSystem::resetSystem() {
    active_ = config_ != nullptr;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    random_.seed(kParticleSeed);
}

void ParticleSystem::stopSystem() {
    active_ = false;
}

std::vector<Vec2> ParticleSystem::getParticlePositions() const {
    std::vector<Vec2> positions;
    positions.reserve(particles_.size());
    for (const Particle& particle : particles_) positions.push_back(particle.pos);
    return positions;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

size_t ParticleSystem::room() const {
    auto limit = static_cast<size_t>(std::max(config_->maxParticles, 0));
    // Comparing before subtracting keeps the unsigned result from wrapping. With 50 allowed and 30
    // alive, 20 are free, but a batch of 100 holding 90 cuts that to 10.
    size_t free = limit > particles_.size() ? limit - particles_.size() : 0;
    if (const auto* batch = dynamic_cast<const ParticleBatch*>(getParent())) {
        auto capacity = static_cast<size_t>(std::max(batch->getCapacity(), 0));
        size_t used = batch->getParticleCount();
        free = std::min(free, capacity > used ? capacity - used : 0);
    }
    return free;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        float rate = config_->emissionRate();
        size_t free = room();
        if (rate > 0 && free > 0) {
            // Unspent time carries over to the next frame: at 20 particles a second the interval
            // is 0.05, so a step of 0.12 emits two and leaves about 0.02. No time is added while
            // there is no room.
            emitCounter_ += dt;
            size_t count = 0;
            for (float interval = 1 / rate; count < free && emitCounter_ > interval; ++count) {
                emitCounter_ -= interval;
            }
            emit(count);
        }
        elapsed_ += dt;
        // A negative duration never ends; 0 ends after the first step that takes time.
        if (duration_ >= 0 && elapsed_ > duration_) stopSystem();
    }
    // Survivors are packed to the front in their order and the tail is cut off afterwards. alive
    // never passes the particle being read, so no unread one is overwritten.
    size_t alive = 0;
    for (Particle& particle : particles_) {
        particle.life -= dt;
        if (particle.life <= 0) continue;
        advance(particle, dt);
        particles_[alive++] = particle;
    }
    particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(alive), particles_.end());
    // This stays last because leaving the parent may release the node, after which no member may
    // be touched.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

void ParticleSystem::emit(size_t count) {
    for (size_t i = 0; i < count; ++i) particles_.push_back(makeParticle());
}

float ParticleSystem::variance() {
    constexpr auto span = static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return static_cast<float>(random_() - std::minstd_rand::min()) / span * 2 - 1;
}

// Each call to variance takes the next number from the generator, so adding, removing or moving
// one changes the look of existing effects.
ParticleSystem::Particle ParticleSystem::makeParticle() {
    const ParticleConfig& c = *config_;
    Particle p{};
    p.life = std::max(0.0f, c.life + c.lifeVariance * variance());
    // Per-second changes that take each value from its start to its finish over the life.
    float perLife = p.life > 0 ? 1 / p.life : 0;
    p.pos = {c.sourcePositionVariance.x * variance(), c.sourcePositionVariance.y * variance()};

    auto channel = [&](float start, float startVariance, float finish, float finishVariance,
                       float& value, float& delta) {
        value = clampUnit(start + startVariance * variance());
        // Both ends are clamped before the slope is taken: from 0.2 to 1 over a life of 2 seconds
        // gives 0.4 per second.
        delta = (clampUnit(finish + finishVariance * variance()) - value) * perLife;
    };
    channel(c.startColor.r, c.startColorVariance.r, c.finishColor.r, c.finishColorVariance.r, p.r,
            p.dr);
    channel(c.startColor.g, c.startColorVariance.g, c.finishColor.g, c.finishColorVariance.g, p.g,
            p.dg);
    channel(c.startColor.b, c.startColorVariance.b, c.finishColor.b, c.finishColorVariance.b, p.b,
            p.db);
    channel(c.startColor.a, c.startColorVariance.a, c.finishColor.a, c.finishColorVariance.a, p.a,
            p.da);

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * variance());
    if (c.finishSize >= 0) {
        float finish = std::max(0.0f, c.finishSize + c.finishSizeVariance * variance());
        p.deltaSize = (finish - p.size) * perLife;
    }
    p.rotation = c.rotationStart + c.rotationStartVariance * variance();
    p.deltaRotation = (c.rotationEnd + c.rotationEndVariance * variance() - p.rotation) * perLife;

    float angle = radians(c.angle + c.angleVariance * variance());
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float speed = c.speed + c.speedVariance * variance();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAcceleration + c.radialAccelVariance * variance();
        p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelVariance * variance();
    } else {
        // advance works out pos from angle and radius in this mode, replacing the source offset
        // drawn above. From radius 100 to 20 over 4 seconds, deltaRadius is -20.
        p.radius = c.maxRadius + c.maxRadiusVariance * variance();
        p.deltaRadius = (c.minRadius + c.minRadiusVariance * variance() - p.radius) * perLife;
        p.angle = angle;
        // Despite its name the field holds radians per second, matching p.angle, to which advance
        // adds it.
        p.degreesPerSecond = radians(c.rotatePerSecond + c.rotatePerSecondVariance * variance());
    }
    return p;
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_->mode == ParticleConfig::Mode::Gravity) {
        // radial points from the emitter to the particle and tangential is that turned a quarter
        // counter-clockwise: (1, 0) gives (0, 1). The velocity changes first, so this step already
        // moves with the new one.
        Vec2 radial = p.pos.getNormalized();
        Vec2 tangential(-radial.y, radial.x);
        p.dir += (radial * p.radialAccel + tangential * p.tangentialAccel + config_->gravity) * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.r += p.dr * dt;
    p.g += p.dg * dt;
    p.b += p.db * dt;
    p.a += p.da * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::draw(Renderer* renderer, const Transform& transform, uint32_t) {
    if (!texture_ || particles_.empty()) return;
    Size pixels = texture_->getPixelSize();
    // The width is a divisor below.
    if (pixels.width <= 0) return;
    Rect source(0, 0, pixels.width, pixels.height);
    float opacity = getDisplayedOpacity() / 255.0f;
    if (config_->additive) renderer->setBlendMode(BlendMode::Additive);
    for (const Particle& p : particles_) {
        // The particle's size is the picture's width; the picture keeps its proportions.
        Size quad(p.size, p.size * pixels.height / pixels.width);
        float cosine = std::cos(radians(p.rotation));
        float sine = std::sin(radians(p.rotation));
        // Turned clockwise about the particle's centre, which sits at its position.
        Vec2 half(quad.width / 2, quad.height / 2);
        Transform local{cosine, -sine, sine, cosine, 0, 0};
        // local has no translation yet, so apply(half) is the turned offset from corner to centre.
        // Without rotation, a 10 by 10 quad at (50, 50) gets its corner at (45, 45).
        Vec2 corner = p.pos - local.apply(half);
        local.tx = corner.x;
        local.ty = corner.y;
        Color4B tint{toByte(p.r), toByte(p.g), toByte(p.b), toByte(p.a * opacity)};
        renderer->drawTexture(texture_, source, false, quad, transform * local, tint, false, false);
    }
    // The mode is renderer state, so it is put back for whatever draws next.
    if (config_->additive) renderer->setBlendMode(BlendMode::Alpha);
}

void ParticleSystem::describe(nlohmann::json& out) const {
    Node::describe(out);
    out["picture"] = file_;
    out["particles"] = particles_.size();
    out["active"] = active_;
}

}  // namespace fw
