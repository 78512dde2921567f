#include "Popups/KeyFocus.h"

#include "Popups/FocusRing.h"
#include "Popups/MaskLayer.h"

#include "input/EventDispatcher.h"
#include "input/KeyListener.h"
#include "input/Keys.h"
#include "scene/Engine.h"
#include "scene/Scene.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace keyfocus {

namespace {

enum class Intent { None, Left, Right, Up, Down, Next, Previous, Press, Cancel };

Intent intentOf(fw::Key key) {
    using fw::Key;
    switch (key) {
        case Key::Left:
        case Key::A:
        case Key::PadLeft:
            return Intent::Left;
        case Key::Right:
        case Key::D:
        case Key::PadRight:
            return Intent::Right;
        case Key::Up:
        case Key::W:
        case Key::PadUp:
            return Intent::Up;
        case Key::Down:
        case Key::S:
        case Key::PadDown:
            return Intent::Down;
        case Key::Tab:
        case Key::PadRightShoulder:
            return Intent::Next;
        case Key::PadLeftShoulder:
            return Intent::Previous;
        case Key::Enter:
        case Key::Space:
        case Key::PadA:
        case Key::PadY:
            return Intent::Press;
        case Key::Escape:
        case Key::Backspace:
        case Key::PadB:
        case Key::PadBack:
            return Intent::Cancel;
        default:
            return Intent::None;
    }
}

// Calls `visit` on every node of the running scene in draw order (children below z 0, the
// node, then the rest), with whether it is shown (it and every ancestor visible), until it
// returns false.
using Visit = std::function<bool(fw::Node*, bool shown)>;

bool walkInDrawOrder(fw::Node* node, bool shown, const Visit& visit) {
    shown = shown && node->isVisible();
    bool visitedSelf = false;
    for (fw::Node* child : node->getChildren()) {
        if (!visitedSelf && child->getLocalZOrder() >= 0) {
            if (!visit(node, shown)) return false;
            visitedSelf = true;
        }
        if (!walkInDrawOrder(child, shown, visit)) return false;
    }
    return visitedSelf || visit(node, shown);
}

void walkRunningScene(const Visit& visit) {
    if (fw::Scene* scene = fw::Engine::getInstance()->getRunningScene())
        walkInDrawOrder(scene, true, visit);
}

fw::ui::ScrollView* scrollViewOf(const fw::Node* node) {
    for (fw::Node* up = node->getParent(); up; up = up->getParent())
        if (auto* scroll = dynamic_cast<fw::ui::ScrollView*>(up)) return scroll;
    return nullptr;
}

fw::Rect worldBox(const fw::Node* node) {
    return node->getNodeToWorldTransform().boundsOf(node->getContentSize());
}

fw::Vec2 centreOf(const fw::Node* node) {
    const fw::Rect box = worldBox(node);
    return {box.getMidX(), box.getMidY()};
}

// A button the keys can reach: on screen, or in a scroll view that can bring it there.
bool isReachable(const fw::ui::Widget* widget) {
    if (scrollViewOf(widget)) return true;
    const fw::Size screen = fw::Engine::getInstance()->getWinSize();
    const fw::Vec2 centre = centreOf(widget);
    return centre.x >= 0 && centre.x <= screen.width && centre.y >= 0 && centre.y <= screen.height;
}

// The page on top: its buttons, its rings (one, unless a ringed button was hidden and another
// took the ring), and the widget on screen that has one (it may have been disabled since: the
// ring moves on from where it is).
struct Page {
    std::vector<fw::ui::Widget*> buttons;
    std::vector<FocusRing*> rings;
    fw::ui::Widget* ringed = nullptr;
};

Page pageAbove(const fw::Node* mask) {
    Page page;
    bool started = mask == nullptr;
    walkRunningScene([&](fw::Node* node, bool shown) {
        if (node == mask) {
            started = true;
        } else if (shown && dynamic_cast<MaskLayer*>(node)) {
            page = Page();  // what lies under a mask is out of reach
        } else if (!started) {
        } else if (auto* ring = dynamic_cast<FocusRing*>(node)) {
            page.rings.push_back(ring);
            if (shown) page.ringed = ring->getWidget();
        } else if (auto* widget = dynamic_cast<fw::ui::Widget*>(node)) {
            if (shown && widget->isClickable() && isReachable(widget))
                page.buttons.push_back(widget);
        }
        return true;
    });
    return page;
}

// Top to bottom, then left to right; a scroll view's buttons come where the view stands, so
// that its hidden rows do not fall among the buttons below it.
std::vector<fw::ui::Widget*> inReadingOrder(std::vector<fw::ui::Widget*> buttons) {
    constexpr float kSameRow = 20;
    auto key = [](const fw::ui::Widget* widget) {
        const fw::ui::ScrollView* scroll = scrollViewOf(widget);
        return std::pair{scroll ? worldBox(scroll).getMaxY() : centreOf(widget).y,
                         centreOf(widget)};
    };
    std::stable_sort(buttons.begin(), buttons.end(), [&](const auto* a, const auto* b) {
        const auto [blockA, centreA] = key(a);
        const auto [blockB, centreB] = key(b);
        if (blockA != blockB) return blockA > blockB;
        if (std::abs(centreA.y - centreB.y) > kSameRow) return centreA.y > centreB.y;
        return centreA.x < centreB.x;
    });
    return buttons;
}

// Where the ring goes first: the largest button, most often the page's main one; of buttons as
// large, the cancel one (LEAVE beside STAY rings STAY), else the first in reading order (the
// newest open level of the list).
fw::ui::Widget* firstButton(const std::vector<fw::ui::Widget*>& buttons) {
    auto area = [](const fw::ui::Widget* widget) {
        const fw::Rect box = worldBox(widget);
        return box.size.width * box.size.height;
    };
    const std::vector<fw::ui::Widget*> order = inReadingOrder(buttons);
    fw::ui::Widget* first = order.front();
    for (fw::ui::Widget* widget : order) {
        const float difference = area(widget) - area(first);
        if (difference > 1 || (difference >= -1 && widget->isCancel() && !first->isCancel()))
            first = widget;
    }
    return first;
}

// The nearest button ahead in the direction, lined up with it rather than off to a side, and
// never one that lies more to a side than ahead (Right on the bottom row does not jump to the
// top of the page).
fw::ui::Widget* nextInDirection(const std::vector<fw::ui::Widget*>& buttons,
                                const fw::ui::Widget* from, fw::Vec2 direction) {
    constexpr float kAhead = 4, kSidewaysCost = 2, kWidestSideways = 2;
    const fw::Vec2 start = centreOf(from);
    fw::ui::Widget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (fw::ui::Widget* widget : buttons) {
        if (widget == from) continue;
        const fw::Vec2 offset = centreOf(widget) - start;
        const float along = offset.x * direction.x + offset.y * direction.y;
        const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
        if (along < kAhead || sideways > kWidestSideways * along) continue;
        const float score = along + kSidewaysCost * sideways;
        if (score < bestScore) {
            best = widget;
            bestScore = score;
        }
    }
    return best;
}

fw::ui::Widget* nextInReadingOrder(const std::vector<fw::ui::Widget*>& buttons,
                                   fw::ui::Widget* from, bool forward) {
    std::vector<fw::ui::Widget*> order = inReadingOrder(buttons);
    auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) return order.front();
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    const std::ptrdiff_t index = at - order.begin();
    return order[static_cast<size_t>((index + (forward ? 1 : count - 1)) % count)];
}

void showIn(fw::ui::Widget* widget) {
    if (fw::ui::ScrollView* scroll = scrollViewOf(widget)) scroll->scrollToShow(widget);
}

void moveRing(const Page& page, fw::ui::Widget* to) {
    for (FocusRing* ring : page.rings)
        if (ring->getWidget() != to) ring->removeFromParent();
    showIn(to);
    FocusRing::ring(to);
}

}  // namespace

void install() {
    fw::KeyListener* listener = fw::KeyListener::create();
    listener->onKeyPressed = [](fw::Key key) { return handleKey(key, nullptr); };
    fw::EventDispatcher::getInstance()->addEventListenerWithFixedPriority(listener, 1);
}

std::vector<fw::ui::Widget*> buttonsAbove(const fw::Node* mask) {
    return pageAbove(mask).buttons;
}

bool isCovered(const fw::Node* node) {
    bool passed = false, covered = false;
    walkRunningScene([&](fw::Node* visited, bool shown) {
        if (visited == node) passed = true;
        covered = passed && shown && dynamic_cast<MaskLayer*>(visited);
        return !covered;
    });
    return covered;
}

bool pressCancel(const fw::Node* mask) {
    const std::vector<fw::ui::Widget*> buttons = buttonsAbove(mask);
    // The top-most one, should a page hold two.
    auto cancel = std::find_if(buttons.rbegin(), buttons.rend(),
                               [](const fw::ui::Widget* widget) { return widget->isCancel(); });
    return cancel != buttons.rend() && (*cancel)->click();
}

bool handleKey(fw::Key key, const fw::Node* mask) {
    const Intent intent = intentOf(key);
    if (intent == Intent::None) return false;
    if (intent == Intent::Cancel) return pressCancel(mask);
    const Page page = pageAbove(mask);
    if (page.buttons.empty()) return false;
    fw::ui::Widget* ringed = page.ringed;
    if (!ringed) {
        moveRing(page, firstButton(page.buttons));
        return true;
    }
    fw::ui::Widget* target = nullptr;
    switch (intent) {
        case Intent::Press:
            showIn(ringed);
            ringed->click();
            return true;
        case Intent::Next:
        case Intent::Previous:
            target = nextInReadingOrder(page.buttons, ringed, intent == Intent::Next);
            break;
        case Intent::Left:
            target = nextInDirection(page.buttons, ringed, {-1, 0});
            break;
        case Intent::Right:
            target = nextInDirection(page.buttons, ringed, {1, 0});
            break;
        case Intent::Up:
            target = nextInDirection(page.buttons, ringed, {0, 1});
            break;
        case Intent::Down:
            target = nextInDirection(page.buttons, ringed, {0, -1});
            break;
        default:
            break;
    }
    if (target) moveRing(page, target);
    return true;
}

}  // namespace keyfocus
