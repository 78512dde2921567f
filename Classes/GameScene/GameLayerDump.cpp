// The playing layer's state as the "level" section of the dump, for scripts and bug reports.
#include "GameScene/BoardGrid.h"
#include "GameScene/GameLayer.h"
#include "GameScene/LevelHost.h"

#include <nlohmann/json.hpp>

namespace {

// Builds one JSON object from the layer's fields without changing them, then hands it to
// describeStage, which receives everything gathered so far. Score and stars come from the host and
// read 0 when there is none; bubbles are reduced to their type number, with 0 for an absent one.
int typeOf(const Bubble* bubble) {
    return bubble ? static_cast<int>(bubble->getType()) : 0;
}

}  // namespace

nlohmann::json GameLayer::describeLevel() const {
    nlohmann::json out;
    out["level"] = level;
    out["score"] = host_ ? host_->levelScore() : 0;
    out["stars"] = host_ ? host_->levelStars() : 0;
    out["shotsLeft"] = shotsLeft;
    out["touchState"] = touchState;
    out["isShooting"] = isShooting;
    out["rowCount"] = rowCount;
    out["scrollRows"] = scrollRows;
    out["boardBaseY"] = boardBaseY;
    nlohmann::json rows = nlohmann::json::array();
    // Rows go out from index 0, and a higher index lies higher on the board, so the first row
    // listed is the lowest.
    for (const auto& cells : bubbles) {
        nlohmann::json row = nlohmann::json::array();
        for (const Bubble* bubble : cells) row.push_back(typeOf(bubble));
        rows.push_back(std::move(row));
    }
    out["board"] = std::move(rows);
    out["shooter"] = typeOf(shootBubble);
    out["next"] = typeOf(nextBubble);
    out["comboCount"] = comboCount;
    out["luckyPoints"] = luckyPoints;
    const BubbleType loaded = shootBubble ? shootBubble->getType() : Empty;
    out["itemBubble"] = board::isItemBubble(loaded) ? nlohmann::json(loaded) : nullptr;
    // Pending covers the whole wait up to the click; the icon is looked up on this layer, the
    // button on the parent scene.
    out["luckyGift"] = {
        {"pending", luckyGiftPending},
        {"flying", getChildByName(kLuckyGiftIconName) != nullptr},
        {"waiting", getParent() && getParent()->getChildByName(kLuckyGiftButtonName) != nullptr},
    };
    out["squadPresent"] = squadPresent;
    out["isAllFalling"] = isAllFalling;
    out["isResidueSent"] = isResidueSent;

    int falling = 0;
    if (world) {
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            // The user data must hold an fw::Node pointer or null; the tag then leaves out bodies
            // of other things, such as the squad's.
            const auto* node = reinterpret_cast<const fw::Node*>(body->GetUserData().pointer);
            if (node && node->getTag() == GameLayer::kBubbleTag) ++falling;
        }
    }
    out["falling"] = falling;

    nlohmann::json masks = nlohmann::json::array();
    if (host_)
        for (const std::string& mask : host_->shownMasks()) masks.push_back(mask);
    if (isFlightMaskShown) masks.push_back("flight");
    out["masks"] = std::move(masks);

    describeStage(out);
    return out;
}
