// Draws one UI layout on the design screen, headless, and saves it as a PNG for review:
//   layout_preview RES_DIR LAYOUT.csb OUT.png
// LAYOUT is a resource name, or the path of a layout file elsewhere (a draft). The layout sits on
// a plain grey backdrop, so its clear parts show as grey.
#include "platform/ResourceCaches.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/Scene.h"
#include "scene/View.h"
#include "storage/Files.h"
#include "ui/LayoutLoader.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RES_DIR LAYOUT.csb OUT.png\n", argv[0]);
        return 2;
    }
    const std::string resDir = argv[1], out = argv[3];
    std::string layout = argv[2];
    constexpr fw::Size kDesign{640, 1136};

    fw::Engine* engine = fw::Engine::getInstance();
    engine->setBackend(std::make_unique<fw::HeadlessBackend>());
    engine->setView(
        fw::View::createWithRect("layout preview", {0, 0, kDesign.width, kDesign.height}));
    engine->getBackend()->open("layout preview", kDesign, kDesign);
    engine->getView()->setDesignResolutionSize(kDesign.width, kDesign.height,
                                               fw::ResolutionPolicy::ShowAll);
    fw::Files* files = fw::Files::getInstance();
    files->setSearchPaths({resDir});
    bool isResource = fw::Files::isSafeName(layout) && files->isFileExist(layout);
    if (!isResource && std::filesystem::is_regular_file(layout)) {
        std::filesystem::path draft = std::filesystem::absolute(layout);
        files->addSearchPath(draft.parent_path().string(), true);
        layout = draft.filename().string();
    }

    fw::Scene* scene = fw::Scene::create();
    scene->addChild(fw::ColorLayer::create({90, 90, 100, 255}));
    scene->addChild(fw::ui::LayoutLoader::createNode(layout));
    engine->runWithScene(scene);
    engine->mainLoop();
    engine->getBackend()->requestScreenshot(out);
    engine->mainLoop();
    engine->reset();
    fw::releaseResourceCaches();
    std::printf("%s → %s\n", layout.c_str(), out.c_str());
    return 0;
}
