// The game's state as JSON for scripts and bug reports: frame, running scene, key-value store,
// audio, the node tree, and sections the game adds (the level, the save record).
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace fw {

class Node;

class Dump {
public:
    // A section computed at every dump; a provider returning null leaves the key out.
    static void addSection(const std::string& key, std::function<nlohmann::json()> provider);
    static void removeSection(const std::string& key);
    static nlohmann::json capture();
    static nlohmann::json describeTree(const Node* node);
    static bool writeFile(const std::string& path);
};

}  // namespace fw
