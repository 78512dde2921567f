/*
 * Sets up screen-sized nodes and a filled rectangle built on one of them. Each create() passes its
 * new object and the result of its init to autoreleasedOrNull, and each init runs Node's before it
 * touches the geometry. The design screen's size is read once, during creation.
 */
#include "scene/Scene.h"

#include "scene/Engine.h"
#include "scene/Renderer.h"

namespace fw {

namespace {

// Covers the design screen, anchored at the bottom-left.
void coverScreen(Node* node) {
    node->setAnchorPoint({0, 0});
    node->setContentSize(Engine::getInstance()->getWinSize());
}

}  // namespace

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleasedOrNull(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init()) return false;
    coverScreen(this);
    return true;
}

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleasedOrNull(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init()) return false;
    coverScreen(this);
    return true;
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    Size win = Engine::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    auto* layer = new ColorLayer();
    return autoreleasedOrNull(layer, layer->initWithColor(color, width, height));
}

bool ColorLayer::init() {
    return initWithColor({0, 0, 0, 0});
}

bool ColorLayer::initWithColor(const Color4B& color) {
    Size win = Engine::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    // Layer::init() sizes the layer to the screen, so the caller's width and height must be set
    // after it.
    if (!Layer::init()) return false;
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    // Kept as opacity, the alpha reaches draw() through getDisplayedOpacity(), already combined
    // with the ancestors' opacity.
    setOpacity(color.a);
    return true;
}

void ColorLayer::draw(Renderer* renderer, const Transform& transform, uint32_t) {
    const Color3B& c = getColor();
    renderer->fillRect(getContentSize(), transform, {c.r, c.g, c.b, getDisplayedOpacity()});
}

}  // namespace fw
