// The title scene: starts the menu music, registers every animation the game uses, shows the
// title layout with the heroine's intro and, once it has played, takes the start, exit and
// settings buttons. The settings popup switches the sound on and off.
#pragma once

#include "anim/Armature.h"
#include "scene/Scene.h"

#include <string>

namespace fw {
class ParticleBatch;
class ParticleSystem;
}  // namespace fw

class MaskLayer;

class LoginScene : public fw::Scene {
public:
    // Autoreleased; null when the scene cannot be initialised.
    static LoginScene* create();
    bool init() override;
    // Registers the animation files and the bubble sheet; needs no title scene, so tests, tools
    // and a direct start in a level call it too.
    static void loading();

    void movementCallback(fw::Armature* armature, fw::MovementEventType type,
                          const std::string& movementName);
    void gameStart();
    void exitGame();
    void settingGame();
    void openMusicButton();
    void closeMusicButton();
    void closeMusicPage();

protected:
    LoginScene() = default;
    ~LoginScene() override;

private:
    // Lifts the mask and wires the title buttons.
    void enableTitle();
    // Marks the sound popup's button of the state the sound is in.
    void showSoundState();

    // All children of the scene (or of the batch), held without a reference.
    MaskLayer* mask = nullptr;
    fw::Node* startLayout = nullptr;
    fw::Armature* heroine = nullptr;
    fw::ParticleSystem* dust = nullptr;
    fw::ParticleBatch* dustBatch = nullptr;
    fw::Node* settingsHolder = nullptr;
    fw::Node* settingsLayout = nullptr;  // the sound popup's layout, in its holder
};
