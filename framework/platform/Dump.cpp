/*
 * Gathers the game's state into one JSON object and can write it to a file. capture combines the
 * step count, running scene, stored values, audio and node tree, then adds what the registered
 * section providers return. describeTree recurses from a node through its children, letting the
 * node add details of its own. Providers run at every capture, so whatever they refer to must live
 * until their section is removed.
 */
#include "platform/Dump.h"

#include "audio/AudioPlayer.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "scene/Engine.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "storage/KeyValueStore.h"

#include <cmath>
#include <fstream>
#include <map>

namespace fw {

namespace {

// Built on first use, so a section can be registered even during static initialisation.
std::map<std::string, std::function<nlohmann::json()>>& sections() {
    static std::map<std::string, std::function<nlohmann::json()>> providers;
    return providers;
}

// Two decimals are plenty for design points and keep float noise out of diffs.
double rounded(float value) {
    // 12.3456 becomes 1234.56, rounds to 1235 and comes out as 12.35.
    return std::round(static_cast<double>(value) * 100) / 100;
}

}  // namespace

// A key registered again replaces its earlier provider.
void Dump::addSection(const std::string& key, std::function<nlohmann::json()> provider) {
    sections()[key] = std::move(provider);
}

void Dump::removeSection(const std::string& key) {
    sections().erase(key);
}

nlohmann::json Dump::describeTree(const Node* node) {
    // Gives JSON null, which is also the tree when no scene is running.
    if (!node) return nullptr;
    const Size& size = node->getContentSize();
    const Vec2& anchor = node->getAnchorPoint();
    // The anchor is a fraction of the size: (0.5, 0.5) of a 100 by 40 node is the local point (50,
    // 20).
    Vec2 world = node->convertToWorldSpace(Vec2(anchor.x * size.width, anchor.y * size.height));
    nlohmann::json out{
        {"class", node->getClassName()},
        {"tag", node->getTag()},
        {"name", node->getName()},
        {"x", rounded(world.x)},
        {"y", rounded(world.y)},
        {"z", node->getLocalZOrder()},
        {"visible", node->isVisible()},
        {"touchable", EventDispatcher::getInstance()->hasListenerFor(node)},
    };
    // Only when it is: a dump without covered popups reads as it always has.
    if (node->isCovered()) out["covered"] = true;
    // Runs after the common keys are set, so a node can add to them or overwrite them; "children"
    // is set afterwards.
    node->describe(out);
    nlohmann::json children = nlohmann::json::array();
    for (const Node* child : node->getChildren()) children.push_back(describeTree(child));
    out["children"] = std::move(children);
    return out;
}

nlohmann::json Dump::capture() {
    Engine* engine = Engine::getInstance();
    Scene* scene = engine->getRunningScene();
    AudioPlayer* audio = AudioPlayer::getInstance();
    const std::string& music = audio->getBackgroundMusic();
    nlohmann::json out{
        // Logic steps: a window and a headless run of one script dump the same figure.
        {"frame", engine->getLogicSteps()},
        {"scene", scene ? nlohmann::json(scene->getClassName()) : nlohmann::json()},
        {"kv", KeyValueStore::getInstance()->toJson()},
        {"audio",
         {{"music", music.empty() ? nlohmann::json() : nlohmann::json(music)},
          {"musicPlaying", audio->isBackgroundMusicPlaying()},
          {"effects", audio->takeEffectsPlayed()}}},
        {"tree", describeTree(scene)},
    };
    // Providers must not remove their own section here, as that would invalidate the loop's
    // iterator. A section named like a built-in key replaces it.
    for (const auto& [key, provider] : sections()) {
        nlohmann::json section = provider();
        if (!section.is_null()) out[key] = std::move(section);
    }
    return out;
}

bool Dump::writeFile(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << capture().dump(2) << "\n";
    // Closing flushes the buffer, so the check below also catches a write that fails only now.
    file.close();
    if (!file) log("cannot write the dump %s", path.c_str());
    return static_cast<bool>(file);
}

}  // namespace fw
