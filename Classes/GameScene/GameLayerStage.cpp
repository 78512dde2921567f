// The physics bonus stage below the board. Sections: the world and its static bodies; the
// developer's debug view; handing loose bubbles to the world; the per-frame step with basin
// landings; the two-phase end of a level (left-over shots fired in, then the result once the
// stage has settled); the stage's part of the level dump.
#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "GameScene/FieldGeometry.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameObjCreate.h"
#include "GameScene/LevelHost.h"
#include "GameScene/PhysicsDebugDraw.h"
#include "GameScene/StageRules.h"

#include "actions/Action.h"
#include "anim/Particles.h"
#include "base/Log.h"
#include "scene/Engine.h"
#include "scene/LabelAtlas.h"
#include "scene/Renderer.h"
#include "scene/Texture.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The stage runs at a fixed step per frame, whatever the frame time: steps repeat run to run.
constexpr float kStepSeconds = 0.03f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;

constexpr float kWallInset = 20;
constexpr float kDividerCentreY = 45;
// A bubble whose centre is this low is in a basin.
constexpr float kLandingY = 50;
// Bubbles resting above this (still on the board's side of the screen) do not hold up the end.
constexpr float kSettledAboveY = 1000;
constexpr float kResultDelay = 2.5f;
// A bubble balanced on a divider or wedged somewhere must not keep the level open forever.
constexpr float kSettleTimeout = 20;

constexpr const char* kLandingEffect = "animation/jubaopen01/jubaopen010.plist";
constexpr const char* kLandingGlyphs = "Font/yxjm-zzzzzzz2.png";
// The cheer squad's floating scores.
constexpr const char* kBounceGlyphs = "Font/yxjm-zzzzzzz.png";
constexpr int kLandingEffectZ = 50;
constexpr int kLandingEffectCapacity = 500;
const fw::Vec2 kLandingEffectPoints[] = {{59, 137}, {182, 114}, {318, 137}, {456, 119}, {585, 99}};

constexpr int kForceRows = 9;
constexpr float kSendInterval = 0.1f;
constexpr float kSendY = 180;

float numberAt(const CsvRow& row, const char* column) {
    return static_cast<float>(cellNumber(row, column));
}

}  // namespace

// --- the world and its static bodies ----------------------------------------------------------

void GameLayer::initBox2DEnvironment() {
    world = new b2World(b2Vec2(0, -10));
    world->SetContactListener(this);
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);

    const fw::Size size = fw::Engine::getInstance()->getWinSize();
    const float right = size.width / kPixelsPerMetre;
    const float top = size.height / kPixelsPerMetre;
    const float leftWall = kWallInset / kPixelsPerMetre;
    const float rightWall = (size.width - kWallInset) / kPixelsPerMetre;

    b2BodyDef boundaryDef;
    b2Body* boundary = world->CreateBody(&boundaryDef);
    const b2Vec2 edges[4][2] = {
        {{0, 0}, {right, 0}},                // floor
        {{0, top}, {right, top}},            // ceiling
        {{leftWall, top}, {leftWall, 0}},    // left wall
        {{rightWall, top}, {rightWall, 0}},  // right wall
    };
    for (const auto& edge : edges) {
        b2EdgeShape shape;
        shape.SetTwoSided(edge[0], edge[1]);
        boundary->CreateFixture(&shape, 0);
    }

    for (float x : GameManager::getInstance()->basinDividerX)
        GameObjCreate::createMyBody(world, fw::Vec2(x, kDividerCentreY), b2_staticBody, false);

    // Loaded now, not at the first landing or bounce, where reading them would stall a frame.
    fw::ParticleSystem::create(kLandingEffect);
    for (const char* glyphs : {kLandingGlyphs, kBounceGlyphs})
        fw::TextureCache::getInstance()->addImage(glyphs);
}

// --- the developer's debug view ---------------------------------------------------------------

void GameLayer::draw(fw::Renderer* renderer, const fw::Transform& transform, uint32_t flags) {
    fw::Layer::draw(renderer, transform, flags);
    // Drawn after everything else, so the outlines sit over the stage's art.
    debugDrawCommand = [this, transform](fw::Renderer* target) {
        if (!world || !fw::Engine::getInstance()->isDebugDraw()) return;
        PhysicsDebugDraw drawer(target, transform);
        world->SetDebugDraw(&drawer);
        drawDebugData();
        world->SetDebugDraw(nullptr);
        drawer.drawContacts(*world);
    };
    renderer->addCustomCommand(field::kDebugDrawDepth, debugDrawCommand);
}

void GameLayer::drawDebugData() {
    world->DebugDraw();
}

// --- handing loose bubbles to the world -------------------------------------------------------

void GameLayer::addBox2dBody() {
    for (auto& row : bubbles) {
        for (Bubble*& bubble : row) {
            if (!bubble || bubble->getIsPass()) continue;
            b2Body* body =
                GameObjCreate::createMyBody(world, bubble->getPosition(), b2_dynamicBody, true);
            attachNode(body, bubble);
            bubble = nullptr;
        }
    }
}

// --- the per-frame step -----------------------------------------------------------------------

void GameLayer::box2DInUpdate(float dt) {
    world->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
    const int cornucopiaLevel = LocalData::getInstance()->fields().cornucopiaLevel;

    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        fw::Node* node = nodeOf(body);
        if (!node) continue;
        const b2Vec2 position = body->GetPosition();
        node->setPosition(position.x * kPixelsPerMetre, position.y * kPixelsPerMetre);
        node->setRotation(-(body->GetAngle() * kDegreesPerRadian));
        if (position.y * kPixelsPerMetre < kLandingY && node->getTag() == kBubbleTag) {
            landBubble(static_cast<Bubble*>(node), cornucopiaLevel);
            bodiesToRemove.push_back(body);
        }
    }

    // Destroyed only now: the walk above must not lose its place in the body list.
    for (b2Body* body : bodiesToRemove) {
        auto* bubble = static_cast<Bubble*>(nodeOf(body));
        fw::log("sprite:%d", static_cast<int>(bubble->getType()));
        if (bubble->getType() == Lucky)
            if (host_) host_->openLuckyGift();
        fw::log("removeBalltag:%d", bubble->getTag());
        world->DestroyBody(body);
    }
    bodiesToRemove.clear();

    if (isAllFalling && !isResidueSent) {
        endWaitTimer += dt;
        if (isStageSettled(endWaitTimer)) {
            isResidueSent = true;
            sendResidueBubble(shotsLeft);
            return;
        }
    }
    if (isResidueSent) settleTimer += dt;
    if (settleTimer > kResultDelay && isStageSettled(settleTimer) && isResidueSent && isAllFalling)
        showLevelResult();
}

void GameLayer::landBubble(Bubble* bubble, int cornucopiaLevel) {
    GameManager* config = GameManager::getInstance();
    const int basin = stage::basinOf(bubble->getPositionX(), config->basinDividerX);
    const int score =
        addScore(stage::basinScore(config->cornucopiaScoreTable, cornucopiaLevel, basin));
    basinLandings.emplace_back(basin, score);

    if (fw::Armature* armature = basinArmatures.at(static_cast<size_t>(basin))) {
        armature->setVisible(true);
        armature->getAnimation()->playWithIndex(0, 0, 0);
    }

    fw::ParticleSystem* particles = fw::ParticleSystem::create(kLandingEffect);
    fw::ParticleBatch* batch =
        fw::ParticleBatch::createWithTexture(particles->getTexture(), kLandingEffectCapacity);
    particles->setPosition(0, 0);
    batch->addChild(particles);
    batch->setPosition(kLandingEffectPoints[basin]);
    addChild(batch, kLandingEffectZ);
    basinParticles.push_back(particles);
    basinParticleBatches.push_back(batch);

    makeScoreUpFadeIn(bubble->getPosition(), score, kLandingGlyphs, 26, 36);
}

// --- the end of a level -----------------------------------------------------------------------

bool GameLayer::isStageSettled(float waited) const {
    int moving = 0;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        const fw::Node* node = nodeOf(body);
        if (!node || node->getTag() != kBubbleTag) continue;
        const float y = node->getPositionY();
        if (y > kLandingY && y < kSettledAboveY) ++moving;
    }
    if (moving == 0) return true;
    if (waited < kSettleTimeout) return false;
    fw::log("stage: %d bubbles still moving after %.0f s; the level goes on without them", moving,
            static_cast<double>(kSettleTimeout));
    return true;
}

void GameLayer::showLevelResult() {
    const auto& levelRow = GameManager::getInstance()->modeSetSingleTable.at(level);
    if (host_) {
        if (stage::thresholdsPassed(levelRow, host_->levelScore()) == 0)
            host_->createOverLayer(LostReason::FirstStarNotPassed);
        else
            host_->createWinLayer();
    }
    unscheduleUpdate();
}

void GameLayer::sendResidueBubble(int count) {
    const CsvTable& forces = GameManager::getInstance()->box2dSendBubbleConfigTable;
    for (int i = 0; i < count; ++i) {
        const int row = i % kForceRows;
        b2Vec2 force(0, 0);
        if (row < static_cast<int>(forces.size())) {
            const CsvRow& forceRow = forces[static_cast<size_t>(row)];
            force.Set(numberAt(forceRow, "sendForceX"), numberAt(forceRow, "sendForceY"));
        }
        runAction(fw::Sequence::create(
            {fw::DelayTime::create(static_cast<float>(i) * kSendInterval),
             fw::CallFunc::create([this, row, force] { makeSendBubble(row + 1, force); })}));
    }
}

void GameLayer::makeSendBubble(int bubbleType, b2Vec2 force) {
    setShotsLeft(shotsLeft - 1);

    const fw::Vec2 position(fw::Engine::getInstance()->getWinSize().width / 2, kSendY);
    Bubble* bubble = Bubble::createBubble(static_cast<BubbleType>(bubbleType));
    bubble->setPosition(position);
    bubble->setTag(kBubbleTag);
    addChild(bubble);

    b2Body* body = GameObjCreate::createMyBody(world, position, b2_dynamicBody, true);
    body->ApplyForceToCenter(force, true);
    attachNode(body, bubble);
}

void GameLayer::removeSpentLandingEffects() {
    std::vector<fw::ParticleSystem*> live;
    for (fw::ParticleSystem* particles : basinParticles) {
        if (particles->isActive() || particles->getParticleCount() > 0) {
            live.push_back(particles);
            continue;
        }
        // Its batch holds it alone.
        fw::Node* batch = particles->getParent();
        std::erase(basinParticleBatches, batch);
        batch->removeFromParent();
    }
    basinParticles = std::move(live);
}

// --- the stage's part of the level dump -------------------------------------------------------

void GameLayer::describeStage(nlohmann::json& out) const {
    nlohmann::json falling = nlohmann::json::array();
    for (b2Body* body = world ? world->GetBodyList() : nullptr; body; body = body->GetNext()) {
        const fw::Node* node = nodeOf(body);
        if (!node || node->getTag() != kBubbleTag) continue;
        const auto* bubble = static_cast<const Bubble*>(node);
        falling.push_back({{"type", static_cast<int>(bubble->getType())},
                           {"x", bubble->getPositionX()},
                           {"y", bubble->getPositionY()},
                           {"touchCount", bubble->getTouchCount()}});
    }
    out["fallingBubbles"] = std::move(falling);
    nlohmann::json landings = nlohmann::json::array();
    for (const auto& [basin, score] : basinLandings)
        landings.push_back({{"basin", basin}, {"score", score}});
    out["landings"] = std::move(landings);
    out["settleTimer"] = settleTimer;
}
