/*
 * Builds the lost popup from its layout, fills it in and passes each button to a callback. The
 * creator makes the layer first, then calls changeData, showReason and setOutcome, which do not
 * depend on one another's order. The title picture, the line of text and the name in the dump all
 * follow from the stored or given LostReason.
 */
#include "GameScene/GameOverLayer.h"

#include "Data/MusicManager.h"
#include "Popups/LayoutTags.h"
#include "Popups/PopupLayout.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace {

struct ReasonText {
    const char* name;   // in the dump
    const char* title;  // the ribbon
};

// The score case breaks out to the final return, so the function yields a text for whatever value
// it is given. The switch has no default, which lets a compiler warn when a new reason is not
// handled.
ReasonText reasonText(LostReason reason) {
    switch (reason) {
        case LostReason::LowLanding:
            return {"lowLanding", "Image/Popup/title_lose_low.png"};
        case LostReason::OfferDeclined:
            return {"offerDeclined", "Image/Popup/title_shots.png"};
        case LostReason::FirstStarNotPassed:
            break;
    }
    return {"firstStarNotPassed", "Image/Popup/title_lose.png"};
}

// Only the score case uses the numbers. With a first star of 5000, a score of 5000 gets the tie
// line and 4200 gets "more than 5000 points", since equalling the threshold does not pass it.
std::string reasonLine(LostReason reason, int score, int firstStar) {
    switch (reason) {
        case LostReason::LowLanding:
            return "A bubble came to rest below the dashed line.";
        case LostReason::OfferDeclined:
            return "Out of shots, and the offer of more was closed.";
        case LostReason::FirstStarNotPassed:
            break;
    }
    const std::string star = std::to_string(firstStar);
    if (score == firstStar) return star + " only ties the first star: one point more wins.";
    return "The first star needs more than " + star + " points.";
}

}  // namespace

GameOverLayer::~GameOverLayer() = default;

GameOverLayer* GameOverLayer::createGameOverLayer(int level) {
    auto* layer = new GameOverLayer();
    return fw::autoreleasedOrNull(layer, layer->initGameOverLayer(level));
}

bool GameOverLayer::initGameOverLayer(int level) {
    if (!fw::Layer::init()) return false;
    MusicManager::getInstance()->playEffectByEnum(LoseEffect);
    rootNode = popup::addModalLayout(this, "FinishLoseNode.csb");
    popup::onClick(rootNode, tags::lost::kYes, [this] { clickYesButton(); });
    popup::onClose(rootNode, tags::lost::kClose, [this] { closeButton(); });
    // Levels count from 0 in the code and from 1 on screen: level 0 reads "1".
    popup::setText(rootNode, tags::lost::kLevel, std::to_string(level + 1));
    return true;
}

void GameOverLayer::changeData(int score) {
    popup::setText(rootNode, tags::lost::kScore, std::to_string(score));
}

void GameOverLayer::showReason(LostReason why, int score, int firstStar) {
    // Kept for describe(); until this runs, the dump names the default, firstStarNotPassed.
    reason = why;
    popup::setPicture(rootNode, tags::lost::kTitle, reasonText(why).title);
    popup::setText(rootNode, tags::lost::kReason, reasonLine(why, score, firstStar));
}

void GameOverLayer::describe(nlohmann::json& out) const {
    fw::Layer::describe(out);
    out["reason"] = reasonText(reason).name;
}

// The buttons read these members when pressed, so a later call replaces both outcomes.
void GameOverLayer::setOutcome(std::function<void()> onYes, std::function<void()> onClose) {
    yes_ = std::move(onYes);
    close_ = std::move(onClose);
}

void GameOverLayer::clickYesButton() {
    popup::closeThen(this, yes_);
}

void GameOverLayer::closeButton() {
    popup::closeThen(this, close_);
}
