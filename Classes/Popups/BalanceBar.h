// The player's lives, diamonds and coins along the top of a screen that spends them, each beside
// a button that gets more. Every screen shows the one layout ("StateTopInforNoe.csb") at the
// same place, and its numbers follow every change of the record (kBalancesChanged) for as long
// as the bar lives. A button nobody handles is hidden.
#pragma once

#include "scene/Node.h"

#include <functional>

class BalanceBar : public fw::Node {
public:
    // What each "+" button does; an empty one hides its button.
    struct GetMore {
        std::function<void()> lives;
        std::function<void()> diamonds;
        std::function<void()> coins;
    };
    // Autoreleased; owned by the screen it is added to. Null when the node cannot be made.
    static BalanceBar* createBalanceBar(GetMore getMore);

    // Shows the balances as they stand.
    void refresh();
    // The root of the bar's layout, a child of the bar; its widgets carry the top bar's tags.
    fw::Node* layout() const { return layout_; }

protected:
    BalanceBar();
    ~BalanceBar() override;

private:
    bool initBalanceBar(GetMore getMore);

    fw::Node* layout_ = nullptr;
};
