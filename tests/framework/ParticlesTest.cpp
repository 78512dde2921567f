/*
 * Checks particle effects from file to drawn quads: loading and limiting a description, emission
 * and lifetime, repeatability, batch limits, caching and drawing. addInBatch hangs a system under
 * a batch of its texture on the running scene, advance steps frames at 60 per second, and the
 * tests then read particle counts and positions or visit the scene with a RecordingRenderer.
 * Expected numbers follow from the two effect files described at kBurst.
 */
#include "HeadlessTest.h"
#include "RecordingRenderer.h"

#include "anim/Armature.h"
#include "anim/ParticleConfig.h"
#include "anim/Particles.h"
#include "scene/Scene.h"
#include "scene/Texture.h"
#include "storage/Files.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using fw::ParticleBatch;
using fw::ParticleSystem;

// burst: gravity mode, 30 particles over a 1 s life (30 per second), emits for 0.5 s, shoots
// up at 90° ± 30° with speed 100 ± 20 against gravity -50. orbit: radial mode, 12 particles over
// a 0.5 s life, forever, on a circle of radius 40, drawn additively. drawn additively.
constexpr const char* kBurst = "anim/burst.plist";
constexpr const char* kOrbit = "anim/orbit.plist";

class ParticlesTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        fw::Files::getInstance()->addSearchPath(DORVANTEEL_TEST_DATA, true);
        scene_ = fw::Scene::create();
        runScene(scene_);
    }
    // A system inside a batch of its texture, on the running scene.
    ParticleSystem* addInBatch(const char* plist, int capacity = 500) {
        // The system comes first because the batch is built around its texture, which is null when
        // the file was missing. Capacity counts particles, and 500 is well above what either
        // effect holds.
        ParticleSystem* system = ParticleSystem::create(plist);
        ParticleBatch* batch = ParticleBatch::createWithTexture(system->getTexture(), capacity);
        batch->addChild(system);
        scene_->addChild(batch);
        return system;
    }
    // Whole frames in s seconds at 60 per second, fractions dropped: 0.25 gives 15.
    static constexpr int seconds(float s) { return static_cast<int>(s * 60); }

    fw::Scene* scene_ = nullptr;
};

// The C library's generator state, read without disturbing it.
std::array<unsigned short, 3> rand48State() {
    // seed48 swaps in a new state and returns a pointer to a static buffer holding the old one.
    // The old values are copied out before the second call, which puts them back and overwrites
    // that buffer.
    unsigned short probe[3] = {1, 2, 3};
    const unsigned short* previous = seed48(probe);
    std::array<unsigned short, 3> state{previous[0], previous[1], previous[2]};
    seed48(state.data());
    return state;
}

// 12 particles over a 0.5 s life is 24 per second, hence 6 after 0.25 s. Later, births replace
// deaths and the count stays at 11 or 12. A duration of -1 means emission has no end.
TEST_F(ParticlesTest, EmitsMaxParticlesPerLifespanAndNeverMore) {
    ParticleSystem* orbit = addInBatch(kOrbit);
    EXPECT_TRUE(orbit->isActive());
    EXPECT_EQ(orbit->getDuration(), -1);
    advance(seconds(0.25f));
    EXPECT_NEAR(static_cast<double>(orbit->getParticleCount()), 6, 1);
    advance(seconds(3));
    EXPECT_GE(orbit->getParticleCount(), 11u);
    EXPECT_LE(orbit->getParticleCount(), 12u);
    EXPECT_TRUE(orbit->isActive());
}

// A file asking for two billion particles, outside any batch, would fill the memory; numbers
// no effect holds are cut with one line each, and the effect plays.
TEST_F(ParticlesTest, CountsAndNumbersBeyondAnyEffectAreCut) {
    std::string text = fw::Files::getInstance()->getStringFromFile(kBurst);
    for (const auto& [key, value] : {std::pair{"maxParticles", "2000000000"},
                                     std::pair{"speed", "1e20"}, std::pair{"gravityy", "-1e300"}}) {
        // Finds the key, skips its closing tag (6 characters) and the opening tag after it, and
        // replaces the text up to the next tag, whatever the value's type.
        const size_t at = text.find("<key>" + std::string(key) + "</key>");
        ASSERT_NE(at, std::string::npos) << key;
        const size_t open = text.find('>', text.find("</key>", at) + 6) + 1;
        text.replace(open, text.find('<', open) - open, value);
    }
    std::ofstream(dataDir() + "/huge.plist") << text;
    fw::Files::getInstance()->addSearchPath(dataDir(), true);

    // Without a batch no capacity can hide a missing limit: 10000 particles over a 1 s life give
    // roughly 5000 after half a second.
    ParticleSystem* huge = ParticleSystem::create("huge.plist");
    scene_->addChild(huge);
    advance(seconds(0.5f));
    EXPECT_EQ(fw::ParticleConfigCache::getInstance()->get("huge.plist")->maxParticles, 10000);
    EXPECT_GT(huge->getParticleCount(), 1000u);
    EXPECT_LE(huge->getParticleCount(), 10000u);
    EXPECT_EQ(countLogLines("beyond what any resource needs"), 3);
}

// 30 per second for 0.5 s makes about 15; the extra frame takes the clock past the end. At about
// 1.1 s the earliest have outlived their 1 s, and by about 1.7 s the last ones, born near 0.5 s,
// are gone too.
TEST_F(ParticlesTest, DurationEndsEmissionAndLiveParticlesPlayOut) {
    ParticleSystem* burst = addInBatch(kBurst);
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.5f);
    advance(seconds(0.5f) + 1);
    EXPECT_FALSE(burst->isActive());
    size_t emitted = burst->getParticleCount();
    EXPECT_NEAR(static_cast<double>(emitted), 15, 1);
    advance(seconds(0.6f));
    EXPECT_GT(burst->getParticleCount(), 0u);
    EXPECT_LT(burst->getParticleCount(), emitted);
    advance(seconds(0.6f));
    EXPECT_EQ(burst->getParticleCount(), 0u);
    burst->resetSystem();
    EXPECT_TRUE(burst->isActive());
}

TEST_F(ParticlesTest, FinishedSystemLeavesItsParentOnlyWithAutoRemove) {
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        ParticleSystem* burst = addInBatch(kBurst);
        auto* batch = burst->getParent();
        // Emission and the last life are over after about 1.5 s, so the 2.5 s below cover the
        // finish in both rounds.
        burst->setAutoRemoveOnFinish(autoRemove);
        // Once the pool drained the batch holds the only reference: removal must not free the
        // system while it is still updating.
        advance(seconds(2.5f));
        EXPECT_EQ(batch->getChildrenCount(), autoRemove ? 0u : 1u);
        batch->removeFromParent();
    }
}

// Two systems of one file agree with each other, and a reset replays the same course, so the
// random spread restarts with the system.
TEST_F(ParticlesTest, ParticlesAreTheSameEveryRunAndSpreadByTheirVariances) {
    ParticleSystem* first = addInBatch(kBurst);
    ParticleSystem* second = addInBatch(kBurst);
    advance(seconds(0.3f));
    std::vector<fw::Vec2> positions = first->getParticlePositions();
    ASSERT_GT(positions.size(), 3u);
    EXPECT_EQ(positions, second->getParticlePositions());
    EXPECT_NE(positions[0], positions[1]);
    first->resetSystem();
    advance(seconds(0.3f));
    EXPECT_EQ(first->getParticlePositions(), positions);
}

// A single drand48 or lrand48 call in the effects would move the shared state and make the two
// readings differ.
TEST_F(ParticlesTest, EffectsDoNotDrawFromTheGamesRandomSequence) {
    auto before = rand48State();
    addInBatch(kBurst);
    addInBatch(kOrbit);
    advance(seconds(1));
    EXPECT_EQ(rand48State(), before);
}

TEST_F(ParticlesTest, EachModeMovesItsParticlesItsOwnWay) {
    ParticleSystem* orbit = addInBatch(kOrbit);
    ParticleSystem* burst = addInBatch(kBurst);
    advance(seconds(0.2f));
    for (fw::Vec2 position : orbit->getParticlePositions()) {
        EXPECT_NEAR(position.length(), 40, 1e-3);
    }
    // Every shot starts within 4 px of the emitter, upward at 60° or more and at least 80 px/s;
    // gravity has not turned it yet. The oldest has left the emitter's square.
    std::vector<fw::Vec2> shots = burst->getParticlePositions();
    for (fw::Vec2 position : shots) EXPECT_GT(position.y, -4);
    // At about 0.2 s the oldest has risen at least 80 * sin 60° * 0.2, near 14 px, less 1 px for
    // gravity, so it is above 4 even from a start at -4.
    EXPECT_GT(shots.front().y, 4);
}

// Two orbits would hold about 24 particles; the 5 are shared by both, not granted to each.
TEST_F(ParticlesTest, BatchCapacityBoundsTheParticlesOfAllItsSystems) {
    ParticleSystem* first = addInBatch(kOrbit, 5);
    auto* batch = static_cast<ParticleBatch*>(first->getParent());
    batch->addChild(ParticleSystem::create(kOrbit));
    advance(seconds(1));
    EXPECT_EQ(batch->getParticleCount(), 5u);
}

TEST_F(ParticlesTest, OneFileRegistrationKeepsTheDescriptionAndPictureForLaterEffects) {
    std::string folder = fwtest::makeTempDir("particles");
    for (const char* file : {"burst.plist", "dot.png"}) {
        std::filesystem::copy_file(std::string(DORVANTEEL_TEST_DATA) + "/anim/" + file,
                                   folder + "/" + file);
    }
    fw::Files::getInstance()->addSearchPath(folder, true);
    fw::ArmatureRegistry::getInstance()->addArmatureFileInfo("burst.plist");
    EXPECT_TRUE(fw::ParticleConfigCache::getInstance()->isLoaded("burst.plist"));
    // With the files gone, the system created next can only come from what registration kept in
    // memory.
    std::filesystem::remove_all(folder);
    ParticleSystem* burst = ParticleSystem::create("burst.plist");
    EXPECT_TRUE(burst->isActive());
    EXPECT_NE(burst->getTexture(), nullptr);
}

// One line for the whole run: neither the batch nor the ten frames may repeat the complaint.
TEST_F(ParticlesTest, MissingFileGivesAnEmptySystemAndOneLogLine) {
    size_t linesBefore = logLines().size();
    ParticleSystem* missing = addInBatch("anim/none.plist");
    advance(10);
    EXPECT_EQ(logLines().size(), linesBefore + 1);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_FALSE(missing->isActive());
    EXPECT_EQ(missing->getParticleCount(), 0u);
}

TEST_F(ParticlesTest, DrawsEachParticleAsItsTextureCentredOnItAndTinted) {
    ParticleSystem* burst = addInBatch(kBurst);
    // Moving the batch shows that quads include the parent's position while getParticlePositions
    // does not.
    burst->getParent()->setPosition(100, 200);
    advance(seconds(0.2f));
    fwtest::RecordingRenderer recorder;
    scene_->visit(&recorder, fw::Transform::identity(), 0, 255);
    std::vector<fw::Vec2> positions = burst->getParticlePositions();
    ASSERT_EQ(recorder.quads.size(), positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const auto& quad = recorder.quads[i];
        EXPECT_EQ(quad.texture, burst->getTexture());
        EXPECT_GE(quad.size.width, 6);
        EXPECT_LE(quad.size.width, 10);
        fw::Vec2 centre = quad.transform.apply({quad.size.width / 2, quad.size.height / 2});
        EXPECT_NEAR(centre.x, positions[i].x + 100, 1e-3);
        EXPECT_NEAR(centre.y, positions[i].y + 200, 1e-3);
        // From (255, 204, 51, 255) towards (255, 51, 0, 0) over the life.
        EXPECT_EQ(quad.tint.r, 255);
        EXPECT_LT(quad.tint.g, 204);
        EXPECT_GT(quad.tint.a, 0);
    }
}

TEST_F(ParticlesTest, GlowEffectsDrawAdditivelyAndHandBackAlphaBlending) {
    ParticleSystem* burst = addInBatch(kBurst);
    ParticleSystem* orbit = addInBatch(kOrbit);
    advance(seconds(0.2f));
    // Live particles are required first, as the comparison says little unless both effects draw.
    ASSERT_GT(burst->getParticleCount(), 0u);
    ASSERT_GT(orbit->getParticleCount(), 0u);
    fwtest::RecordingRenderer recorder;
    scene_->visit(&recorder, fw::Transform::identity(), 0, 255);
    // Only the orbit asks for additive blending, and restores the default after its particles.
    EXPECT_EQ(recorder.blendModes,
              (std::vector<fw::BlendMode>{fw::BlendMode::Additive, fw::BlendMode::Alpha}));
}

// The picture entry holds the plist path, not the name of the image it uses.
TEST_F(ParticlesTest, DescribeNamesTheEffectFile) {
    ParticleSystem* burst = addInBatch(kBurst);
    nlohmann::json out = nlohmann::json::object();
    burst->describe(out);
    EXPECT_EQ(out["picture"], kBurst);
}

}  // namespace
