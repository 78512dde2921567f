// What a refused purchase was short of: the small notice, over everything its opener shows (the
// shop it opened for the refusal too), naming the balance, what was asked and what is held.
// Diamonds keep the shop's own words, "钻石不足", with the line in the game's words beside them.
#pragma once

#include "Data/Rewards.h"

#include <functional>
#include <string>

namespace fw {
class Node;
}

namespace popup {

// "Not enough coins: this needs 300 and you hold 120."
std::string shortfallLine(const Price& asked, int held);
// The balance `asked` is paid from, as the player holds it now.
int heldOf(Balance balance);
// Adds the notice to `opener`, above its children, and returns its holder. Its close button
// calls `whenClosed(holder)`; without one it plays the button sound and takes the notice away.
fw::Node* showShortfall(fw::Node* opener, const Price& asked,
                        std::function<void(fw::Node* holder)> whenClosed = {});

}  // namespace popup
