/*
 * Keeps a row of balances in step with the player's record. The constructor subscribes to
 * kBalancesChanged, each notification runs refresh, and the destructor unsubscribes.
 */
#include "Popups/BalanceBar.h"

#include "Data/LocalData.h"
#include "Popups/LayoutTags.h"
#include "Popups/PopupLayout.h"

#include "input/NotificationCenter.h"
#include "ui/LayoutLoader.h"

#include <string>
#include <utility>

BalanceBar::BalanceBar() {
    fw::NotificationCenter::getInstance()->addObserver(
        this, [this](fw::Ref*) { refresh(); }, kBalancesChanged);
}

BalanceBar::~BalanceBar() {
    // The observer holds a bare pointer to this bar, so a notification arriving after destruction
    // would otherwise call into a dead object.
    fw::NotificationCenter::getInstance()->removeAllObservers(this);
}

BalanceBar* BalanceBar::createBalanceBar(GetMore getMore) {
    auto* bar = new BalanceBar();
    return fw::autoreleasedOrNull(bar, bar->initBalanceBar(std::move(getMore)));
}

bool BalanceBar::initBalanceBar(GetMore getMore) {
    if (!fw::Node::init()) return false;
    layout_ = fw::ui::LayoutLoader::createNode("StateTopInforNoe.csb");
    addChild(layout_);
    // Points into the by-value parameter, so that each handler can be moved out below. Its
    // visibility is set first, while the handler is still intact.
    const std::pair<int, std::function<void()>*> buttons[] = {
        {tags::topBar::kAddLife, &getMore.lives},
        {tags::topBar::kAddDiamond, &getMore.diamonds},
        {tags::topBar::kAddCoin, &getMore.coins}};
    for (auto& [tag, handler] : buttons) {
        popup::setVisible(layout_, tag, static_cast<bool>(*handler));
        if (*handler) popup::onClick(layout_, tag, std::move(*handler));
    }
    // Notifications report only later changes, so the first numbers have to be filled in here.
    refresh();
    return true;
}

void BalanceBar::refresh() {
    const SaveFields& save = LocalData::getInstance()->fields();
    popup::setText(layout_, tags::topBar::kLives, std::to_string(save.lives));
    popup::setText(layout_, tags::topBar::kDiamonds, std::to_string(save.diamonds));
    popup::setText(layout_, tags::topBar::kCoins, std::to_string(save.coins));
}
