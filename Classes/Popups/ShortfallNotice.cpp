/*
 * Composes the message for a purchase the player cannot afford and shows it in a modal page.
 * showShortfall() reads the held balance at that moment, so the text does not follow later
 * changes.
 */
#include "Popups/ShortfallNotice.h"

#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Popups/LayoutTags.h"
#include "Popups/PopupLayout.h"

#include "scene/Node.h"

#include <utility>

namespace popup {

namespace {

constexpr const char* kNoticeLayout = "OpenNewModeTimeState.csb";
// The shop's own words for too few diamonds.
constexpr const char* kNoDiamonds = "钻石不足";

}  // namespace

std::string shortfallLine(const Price& asked, int held) {
    // Appended: g++ 12 at -O3 warns falsely of overlapping copies for a literal put before a
    // string.
    std::string line =
        asked.balance == Balance::Diamonds ? "Not enough diamonds" : "Not enough coins";
    line += ": this needs ";
    line += std::to_string(asked.amount);
    line += " and you hold ";
    line += std::to_string(held);
    line += '.';
    return line;
}

int heldOf(Balance balance) {
    const SaveFields& save = LocalData::getInstance()->fields();
    // Any balance other than Diamonds is read as coins, matching the wording in shortfallLine().
    return balance == Balance::Diamonds ? save.diamonds : save.coins;
}

fw::Node* showShortfall(fw::Node* opener, const Price& asked,
                        std::function<void(fw::Node* holder)> whenClosed) {
    fw::Node* notice = nullptr;
    fw::Node* holder = createModalPage(kNoticeLayout, &notice);
    opener->addChild(holder);
    const std::string line = shortfallLine(asked, heldOf(asked.balance));
    const bool diamonds = asked.balance == Balance::Diamonds;
    // For 50 diamonds asked and 20 held, the main text is the fixed phrase and the second line
    // gives both numbers. For coins the sentence is the main text and the second line is blanked.
    setText(notice, tags::notice::kText, diamonds ? kNoDiamonds : line);
    setText(notice, tags::notice::kLine, diamonds ? line : std::string());
    // The default is filled in before the move below, so the close button never calls an empty
    // function.
    if (!whenClosed) {
        whenClosed = [](fw::Node* shown) {
            playButtonEffect();
            shown->removeFromParent();
        };
    }
    onClose(notice, tags::notice::kClose,
            [holder, close = std::move(whenClosed)] { close(holder); });
    return holder;
}

}  // namespace popup
