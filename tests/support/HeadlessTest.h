// The fixture of every test that runs real nodes: a headless engine with the design screen of
// 640 × 1136, the shipped resources on the search path, silent audio that records calls, a fresh
// key-value store folder per test, and helpers to advance frames and touch the screen.
#pragma once

#include "base/Types.h"
#include "input/Keys.h"
#include "scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {
class Scene;
class Node;
}  // namespace fw

namespace fwtest {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the scene (replacing any running one) and advances one frame so it is on screen.
    void runScene(fw::Scene* scene);
    fw::Scene* runningScene() const;
    // Advances whole frames of 1/60 s (scheduler, actions, visit, pool drain).
    void advance(int frames = 1);
    // Advances until `done` is true or `maxFrames` passed; returns whether it became true.
    bool advanceUntil(const std::function<bool()>& done, int maxFrames);
    // One finger, design coordinates. tap = down, up, then one frame.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel();
    void tap(float x, float y);
    // A key or pad button: down, up, or pressed = down, up, then one frame; held = down, the
    // frames, then up.
    void keyDown(fw::Key key);
    void keyUp(fw::Key key);
    void pressKey(fw::Key key);
    void holdKey(fw::Key key, int frames);
    // Taps the centre of the top-most visible node with this tag in the running scene; fails the
    // test when there is none.
    void click(int tag);
    // The same press without the frame after it, so that several land in one frame.
    void pressWithoutFrame(int tag);
    // The centre of that node in design coordinates; none (and a failure) when there is none.
    std::optional<fw::Vec2> centreOf(int tag) const;
    // The top-most visible node with this tag in the running scene, or null.
    fw::Node* findByTag(int tag) const;
    const std::string& dataDir() const { return dataDir_; }
    // Every log line since SetUp.
    const std::vector<std::string>& logLines() const { return logLines_; }
    // Log lines containing `text`.
    int countLogLines(const std::string& text) const;

private:
    std::string dataDir_;
    std::vector<std::string> logLines_;
};

// The direct children of `parent` of class T, in draw order.
template <class T>
std::vector<T*> childrenOf(const fw::Node* parent) {
    std::vector<T*> found;
    for (fw::Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

// A fresh empty folder under the system's temporary folder.
std::string makeTempDir(const std::string& prefix);
// Makes `folder` take no new file, or lifts that; false (and the folder as it was) when this
// machine cannot refuse its files.
bool setReadOnly(const std::string& folder, bool readOnly);

}  // namespace fwtest
