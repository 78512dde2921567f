// The lost popup over a finished level: the level number, the score and why the level was lost,
// nothing saved. Its two buttons do what its opener says.
#pragma once

#include "scene/Scene.h"

#include <functional>

// Why a level is lost: a shot came to rest too low, the offer of more shots was declined, or
// the stage settled with a score that did not pass the first star.
enum class LostReason { LowLanding, OfferDeclined, FirstStarNotPassed };

class GameOverLayer : public fw::Layer {
public:
    // Autoreleased; null when initialisation fails.
    static GameOverLayer* createGameOverLayer(int level);
    bool initGameOverLayer(int level);
    void changeData(int score);
    // Titles the popup with the reason and says it in a line; a score short of the first star
    // (`firstStar`, the score to pass) is told how short, an equal one that equal is not enough.
    void showReason(LostReason why, int score, int firstStar);
    // What the opener wants done as the popup goes, by its yes and by its close button.
    void setOutcome(std::function<void()> onYes, std::function<void()> onClose);
    void clickYesButton();
    void closeButton();
    // Adds the reason ("lowLanding", "offerDeclined", "firstStarNotPassed") to the dump.
    void describe(nlohmann::json& out) const override;

    fw::Node* rootNode = nullptr;  // child
    LostReason reason = LostReason::FirstStarNotPassed;

protected:
    GameOverLayer() = default;
    ~GameOverLayer() override;

private:
    std::function<void()> yes_;
    std::function<void()> close_;
};
