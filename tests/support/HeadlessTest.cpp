/*
 * Runs each test on a fresh state of the engine's process-wide singletons. SetUp resets the
 * engine, catches the log, makes sure of a headless backend and view, and points resources, audio
 * and storage at test settings; TearDown lets go of the nodes, the log sink and the data folder.
 * In between, input helpers hand events straight to the event dispatcher, and advance() runs the
 * main loop, so time passes only when a test asks for it. The folder helpers below also serve
 * tests that need storage to refuse writes.
 */
#include "HeadlessTest.h"

#include "audio/AudioPlayer.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "platform/ResourceCaches.h"
#include "platform/Script.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/View.h"
#include "storage/Files.h"
#include "storage/KeyValueStore.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <unistd.h>

namespace fwtest {

namespace {

constexpr fw::Size kDesign{640, 1136};

// One headless backend and view for the whole test binary.
void ensureHeadlessView() {
    fw::Engine* engine = fw::Engine::getInstance();
    // A test may have left another backend, such as a window, in the engine. The view is dropped
    // along with it, so that the next step builds a new one for the headless backend.
    if (!dynamic_cast<fw::HeadlessBackend*>(engine->getBackend())) {
        engine->setBackend(std::make_unique<fw::HeadlessBackend>());
        engine->setView(nullptr);
    }
    if (!engine->getView()) {
        engine->setView(
            fw::View::createWithRect("Dorvanteel", {0, 0, kDesign.width, kDesign.height}));
    }
    engine->getBackend()->open("Dorvanteel", kDesign, kDesign);
    engine->getView()->setDesignResolutionSize(kDesign.width, kDesign.height,
                                               fw::ResolutionPolicy::ShowAll);
}

void dispatch(fw::EventDispatcher::Phase phase, float x, float y, int id) {
    fw::EventDispatcher::getInstance()->dispatchTouch(phase, id, {x, y});
}

}  // namespace

std::string makeTempDir(const std::string& prefix) {
    // mkdtemp overwrites the six X's in place, so the string holds the real folder name
    // afterwards. On failure the test is marked failed, but a path is still returned.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder " << pattern;
    return pattern;
}

namespace {

// Sets or clears the immutable flag, which stops root as well; false where it cannot be set.
bool setImmutable(const std::string& folder, bool immutable) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return false;
    int flags = 0;
    // The present flags are read first so that only the immutable bit changes; if reading fails,
    // nothing is written back.
    bool set = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    set = set && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    close(descriptor);
    return set;
}

// Tries a real file instead of reading the permission bits, which say nothing about what root may
// do.
bool takesNewFiles(const std::string& folder) {
    const std::string probe = folder + "/.probe";
    FILE* file = std::fopen(probe.c_str(), "w");
    if (!file) return false;
    std::fclose(file);
    std::remove(probe.c_str());
    return true;
}

}  // namespace

bool setReadOnly(const std::string& folder, bool readOnly) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (!readOnly) {
        // The flag has to go first: an immutable folder refuses a change of permissions, even from
        // root.
        setImmutable(folder, false);
        fs::permissions(folder, fs::perms::owner_all, ignored);
        return true;
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, ignored);
    // Permissions do not stop root.
    if (takesNewFiles(folder)) setImmutable(folder, true);
    // Asks again, because setting the flag can fail, for instance on a file system without it.
    // Then the folder is opened up again and the caller learns that it cannot be made read-only.
    if (!takesNewFiles(folder)) return true;
    setReadOnly(folder, false);
    return false;
}

// A derived fixture calls this before its own set-up, since it resets the engine, the search paths
// and the store folder.
void HeadlessTest::SetUp() {
    fw::Engine::getInstance()->reset();
    fw::releaseResourceCaches();
    logLines_.clear();
    // The sink holds this fixture's address, so TearDown must remove it before the object goes
    // away.
    fw::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    ensureHeadlessView();
    fw::Files* files = fw::Files::getInstance();
    // The root is the parent of the resource folder, which makes the relative search path "res"
    // resolve inside it.
    files->setRoot(std::filesystem::path(DORVANTEEL_RES_DIR).parent_path().string());
    files->setSearchPaths({"res"});
    fw::AudioPlayer::getInstance()->open(true);
    fw::AudioPlayer::getInstance()->clearRecord();
    dataDir_ = makeTempDir("dorvanteel-test-");
    fw::KeyValueStore::getInstance()->setFolder(dataDir_);
}

// The engine is reset while the sink and the data folder still exist, so anything logged on the
// way out still has a place to go.
void HeadlessTest::TearDown() {
    fw::Engine::getInstance()->reset();
    fw::releaseResourceCaches();
    fw::setLogSink(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

void HeadlessTest::runScene(fw::Scene* scene) {
    fw::Engine::getInstance()->replaceScene(scene);
    advance();
}

fw::Scene* HeadlessTest::runningScene() const {
    return fw::Engine::getInstance()->getRunningScene();
}

void HeadlessTest::advance(int frames) {
    for (int i = 0; i < frames; ++i) fw::Engine::getInstance()->mainLoop();
}

// The condition is checked before each frame, so one that already holds costs no frame, and once
// more after the last. With maxFrames 2 it is checked up to three times.
bool HeadlessTest::advanceUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        advance();
    }
    return done();
}

void HeadlessTest::touchDown(float x, float y, int id) {
    dispatch(fw::EventDispatcher::Phase::Began, x, y, id);
}

void HeadlessTest::touchMove(float x, float y, int id) {
    dispatch(fw::EventDispatcher::Phase::Moved, x, y, id);
}

void HeadlessTest::touchUp(float x, float y, int id) {
    dispatch(fw::EventDispatcher::Phase::Ended, x, y, id);
}

void HeadlessTest::touchCancel() {
    fw::EventDispatcher::getInstance()->cancelAllTouches();
}

void HeadlessTest::tap(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
    advance();
}

void HeadlessTest::keyDown(fw::Key key) {
    fw::EventDispatcher::getInstance()->dispatchKey(key, true);
}

void HeadlessTest::keyUp(fw::Key key) {
    fw::EventDispatcher::getInstance()->dispatchKey(key, false);
}

void HeadlessTest::pressKey(fw::Key key) {
    keyDown(key);
    keyUp(key);
    advance();
}

// No frame runs after the release, so whatever the game does per frame sees it only at the
// caller's next advance.
void HeadlessTest::holdKey(fw::Key key, int frames) {
    keyDown(key);
    advance(frames);
    keyUp(key);
}

fw::Node* HeadlessTest::findByTag(int tag) const {
    return fw::Script::findVisibleByTag(runningScene(), tag);
}

std::optional<fw::Vec2> HeadlessTest::centreOf(int tag) const {
    fw::Node* node = findByTag(tag);
    if (!node) {
        ADD_FAILURE() << "no visible node with tag " << tag;
        return std::nullopt;
    }
    // The middle is taken in the node's own space and then converted, so the transforms of its
    // parents count.
    fw::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void HeadlessTest::click(int tag) {
    // Without a node, centreOf has already recorded the failure and no touch is sent.
    if (const std::optional<fw::Vec2> centre = centreOf(tag)) tap(centre->x, centre->y);
}

void HeadlessTest::pressWithoutFrame(int tag) {
    if (const std::optional<fw::Vec2> centre = centreOf(tag)) {
        touchDown(centre->x, centre->y);
        touchUp(centre->x, centre->y);
    }
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int HeadlessTest::countLogLines(const std::string& text) const {
    int count = 0;
    for (const std::string& line : logLines_) {
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace fwtest
