// Playing a level with keys or a gamepad: turning keys and the stick turn the aim, whose line
// stays up from shot to shot; the fire and swap keys do what lifting a finger and touching the
// shooter do; the digits, G and a pad's Start reach the item buttons, the lucky gift and the
// options. Every aim is a point handed to aimAt and fireAt, the finger's own path.
#include "GameScene/FieldGeometry.h"
#include "GameScene/GameLayer.h"
#include "GameScene/KeyAim.h"
#include "Popups/KeyFocus.h"

#include "input/EventDispatcher.h"
#include "input/KeyListener.h"
#include "scene/Engine.h"
#include "ui/Widget.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

using fw::Key;

constexpr std::initializer_list<Key> kTurnLeftKeys{Key::Left, Key::A, Key::PadLeft};
constexpr std::initializer_list<Key> kTurnRightKeys{Key::Right, Key::D, Key::PadRight};
constexpr std::initializer_list<Key> kRaiseKeys{Key::Up, Key::W, Key::PadUp};
constexpr std::initializer_list<Key> kLowerKeys{Key::Down, Key::S, Key::PadDown};
constexpr std::initializer_list<Key> kFireKeys{Key::Space, Key::Enter, Key::PadA};
constexpr std::initializer_list<Key> kSwapKeys{Key::Tab, Key::Shift, Key::PadX};
constexpr Key kItemKeys[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4};

bool isAmong(Key key, std::initializer_list<Key> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool anyHeld(std::initializer_list<Key> keys) {
    const fw::EventDispatcher* dispatcher = fw::EventDispatcher::getInstance();
    return std::any_of(keys.begin(), keys.end(),
                       [dispatcher](Key key) { return dispatcher->isKeyDown(key); });
}

bool isAimKey(Key key) {
    return isAmong(key, kTurnLeftKeys) || isAmong(key, kTurnRightKeys) ||
           isAmong(key, kRaiseKeys) || isAmong(key, kLowerKeys);
}

}  // namespace

void GameLayer::initKeyControls() {
    keyListener = fw::KeyListener::create();
    keyListener->onKeyPressed = [this](Key key) { return onKeyPressed(key); };
    fw::EventDispatcher::getInstance()->addEventListenerWithSceneGraphPriority(keyListener, this);
}

bool GameLayer::onKeyPressed(Key key) {
    if (isAimKey(key)) {
        if (!canAimByKeys()) return true;
        keyAim.active = true;
        // A tap shorter than a frame turns the aim too: it is turned now, not by the update.
        stepKeyAim();
        keyAim.steppedThisFrame = true;
        showKeyAim();
        return true;
    }
    if (isAmong(key, kFireKeys)) {
        if (!canAimByKeys()) return true;
        // The first press shows where the keys aim; none fires unseen.
        if (!keyAim.active) {
            keyAim.active = true;
            showKeyAim();
            return true;
        }
        const fw::Size screen = fw::Engine::getInstance()->getWinSize();
        fireAt(keyaim::aimPoint(keyAim.angle, shooterPoint(), screen, field::kShooterLineY));
        return true;
    }
    if (isAmong(key, kSwapKeys)) {
        if (touchState != kTouchAiming && touchState != kTouchShooting) swapShooterBubbles();
        return true;
    }
    if (const auto* item = std::find(std::begin(kItemKeys), std::end(kItemKeys), key);
        item != std::end(kItemKeys)) {
        itemClickButton(static_cast<int>(item - std::begin(kItemKeys)));
        return true;
    }
    if (key == Key::G) {
        fw::Node* scene = getParent();
        fw::Node* gift = scene ? scene->getChildByName(kLuckyGiftButtonName) : nullptr;
        if (auto* button = dynamic_cast<fw::ui::Widget*>(gift)) button->click();
        return true;
    }
    // Start pauses, as Escape and B do (the options button is the level's cancel).
    if (key == Key::PadStart) return keyfocus::pressCancel(nullptr);
    return false;
}

bool GameLayer::canAimByKeys() const {
    return touchState == kTouchIdle && !isShooting && shootBubble && !isAllFalling;
}

// The turning keys turn faster the longer they are held; fine-tuning keys raise the aim toward
// straight up or lower it toward the side it points to; the stick turns by how far it is
// pushed. The aim stays within what a finger on the screen can reach.
void GameLayer::stepKeyAim() {
    const int turnSign = (anyHeld(kTurnRightKeys) ? 1 : 0) - (anyHeld(kTurnLeftKeys) ? 1 : 0);
    if (turnSign != keyAim.turnSign) {
        keyAim.turnSign = turnSign;
        keyAim.turnFrames = 0;
    }
    float angle = keyAim.angle;
    if (turnSign != 0)
        angle += static_cast<float>(turnSign) * keyaim::turnStep(keyAim.turnFrames++);
    angle += keyaim::stickTurn(fw::EventDispatcher::getInstance()->getStick().x);
    const int raise = (anyHeld(kRaiseKeys) ? 1 : 0) - (anyHeld(kLowerKeys) ? 1 : 0);
    if (raise != 0) angle = keyaim::raised(angle, static_cast<float>(raise) * keyaim::kFineStep);
    const fw::Size screen = fw::Engine::getInstance()->getWinSize();
    const float widest = keyaim::widestAngle(shooterPoint(), screen, field::kShooterLineY);
    keyAim.angle = std::clamp(angle, -widest, widest);
}

void GameLayer::showKeyAim() {
    const fw::Size screen = fw::Engine::getInstance()->getWinSize();
    if (aimAt(keyaim::aimPoint(keyAim.angle, shooterPoint(), screen, field::kShooterLineY))) {
        keyAim.drawnAngle = keyAim.angle;
        keyAim.drawnFor = shootBubble;
    }
}

bool GameLayer::isKeyAimShown() const {
    return getChildByTag(kAimLineTag) && keyAim.drawnFor == shootBubble &&
           keyAim.drawnAngle == keyAim.angle;
}

// Each frame: held keys and the stick turn the aim while the level has the keys (no popup
// above it), and the line comes back for each new bubble.
void GameLayer::updateKeyAim() {
    const bool stepped = std::exchange(keyAim.steppedThisFrame, false);
    const bool turning = anyHeld(kTurnLeftKeys) || anyHeld(kTurnRightKeys) || anyHeld(kRaiseKeys) ||
                         anyHeld(kLowerKeys) ||
                         keyaim::stickTurn(fw::EventDispatcher::getInstance()->getStick().x) != 0;
    if (!turning) keyAim.turnSign = 0;
    if (!turning && (!keyAim.active || isKeyAimShown())) return;
    if (!canAimByKeys() || !fw::EventDispatcher::getInstance()->hasKeyFocus(keyListener)) {
        keyAim.turnSign = 0;
        return;
    }
    keyAim.active = true;
    if (turning && !stepped) stepKeyAim();
    if (!isKeyAimShown()) showKeyAim();
}
