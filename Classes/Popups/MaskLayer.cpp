#include "Popups/MaskLayer.h"

#include "Popups/KeyFocus.h"
#include "Popups/PopupStack.h"

#include "input/EventDispatcher.h"
#include "input/KeyListener.h"
#include "input/Touch.h"
#include "input/TouchListener.h"
#include "scene/Engine.h"

MaskLayer::~MaskLayer() = default;

MaskLayer* MaskLayer::createMaskLayer() {
    auto* mask = new MaskLayer();
    return fw::autoreleasedOrNull(mask, mask->init());
}

MaskLayer* MaskLayer::createPopupMask() {
    auto* mask = new MaskLayer();
    mask->popupMask = true;
    return fw::autoreleasedOrNull(mask, mask->init());
}

bool MaskLayer::init() {
    const fw::Size size = fw::Engine::getInstance()->getWinSize();
    if (!fw::ColorLayer::initWithColor(fw::Color4B{255, 255, 255, 0}, size.width, size.height))
        return false;
    fw::TouchListener* listener = fw::TouchListener::create();
    listener->onTouchBegan = [this](fw::Touch* touch, fw::Event* event) {
        return onTouchBegan(touch, event);
    };
    fw::EventDispatcher* dispatcher = fw::EventDispatcher::getInstance();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    // The keys act on the page above the mask, and nothing below hears them.
    fw::KeyListener* keys = fw::KeyListener::create();
    keys->onKeyPressed = [this](fw::Key key) {
        keyfocus::handleKey(key, this);
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// Claims nothing, but nothing below the mask sees the touch.
bool MaskLayer::onTouchBegan(fw::Touch*, fw::Event* event) {
    event->stopPropagation();
    return false;
}

void MaskLayer::onEnter() {
    fw::ColorLayer::onEnter();
    if (popupMask) popup::restack(getScene());
}

// Still in the tree but no longer running: the stack leaves this popup out.
void MaskLayer::onExit() {
    fw::ColorLayer::onExit();
    if (popupMask) popup::restack(getScene());
}
