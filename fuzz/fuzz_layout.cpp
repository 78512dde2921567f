// The layout loader: any JSON builds a tree of widgets (or an empty node) without a crash, a
// stack overflow, a huge allocation or an undefined conversion, and the tree draws.
#include "FuzzSupport.h"

#include "base/Ref.h"
#include "scene/Engine.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "ui/LayoutLoader.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEngine();
    const nlohmann::json tree = nlohmann::json::parse(data, data + size, nullptr, false);
    if (tree.is_discarded()) return 0;
    fw::Node* root = fw::ui::LayoutLoader::createNodeFromJson(tree, "fuzz.csb");
    fw::Scene* scene = fw::Scene::create();
    scene->addChild(root);
    fw::Engine* engine = fw::Engine::getInstance();
    engine->replaceScene(scene);
    engine->mainLoop();
    engine->reset();
    fuzz::endInput();
    return 0;
}
