#include "Popups/PopupStack.h"

#include "Popups/MaskLayer.h"

#include "scene/Node.h"

#include <functional>
#include <set>
#include <vector>

namespace popup {

namespace {

MaskLayer* popupMaskOf(fw::Node* node) {
    auto* mask = dynamic_cast<MaskLayer*>(node);
    return mask && mask->isPopupMask() ? mask : nullptr;
}

// Every node of the tree in draw order; with `shownOnly`, none under a hidden or covered one.
void forEachNode(fw::Node* node, bool shownOnly, const std::function<void(fw::Node*)>& visit) {
    if (shownOnly && !node->isShown()) return;
    visit(node);
    for (fw::Node* child : node->getChildren()) forEachNode(child, shownOnly, visit);
}

fw::Node* veilOf(const fw::Node* page) {
    for (fw::Node* part : page->getChildren())
        if (fw::Node* veil = part->getChildByName(kVeilName)) return veil;
    return nullptr;
}

void stepAside(MaskLayer* mask, fw::Node* part) {
    part->setCovered(true);
    mask->stackedAway.emplace_back(part);
}

// Hides what the popup shows, except its mask, its veil when it dims the stack, and the parts
// holding the popups above it.
void coverPopup(MaskLayer* mask, fw::Node* keptVeil, const std::set<fw::Node*>& holders) {
    for (fw::Node* part : mask->getParent()->getChildren()) {
        if (part == mask || holders.count(part)) continue;
        if (keptVeil && keptVeil->getParent() == part) {
            for (fw::Node* piece : part->getChildren())
                if (piece != keptVeil && !holders.count(piece)) stepAside(mask, piece);
        } else {
            stepAside(mask, part);
        }
    }
}

void fitVeil(fw::Node* scene, fw::Node* veil) {
    const auto* area = dynamic_cast<const VeilArea*>(scene);
    if (!area) return;
    const fw::Rect rect = area->veilArea();
    veil->setPosition(veil->getParent()->convertToNodeSpace(rect.origin));
    veil->setContentSize(rect.size);
}

}  // namespace

void restack(fw::Node* scene) {
    if (!scene) return;
    // Everything uncovered first, so that the popups are found as their owners show them.
    forEachNode(scene, false, [](fw::Node* node) {
        if (MaskLayer* mask = popupMaskOf(node)) {
            for (const fw::RefPtr<fw::Node>& part : mask->stackedAway) part->setCovered(false);
            mask->stackedAway.clear();
        }
    });

    std::vector<MaskLayer*> open;
    forEachNode(scene, true, [&open](fw::Node* node) {
        if (MaskLayer* mask = popupMaskOf(node); mask && mask->isRunning() && mask->getParent())
            open.push_back(mask);
    });
    if (open.empty()) return;

    std::set<fw::Node*> holders;
    for (const MaskLayer* mask : open)
        for (fw::Node* up = mask->getParent(); up; up = up->getParent()) holders.insert(up);

    fw::Node* stackVeil = nullptr;
    for (size_t i = 0; i < open.size(); ++i) {
        MaskLayer* mask = open[i];
        fw::Node* veil = veilOf(mask->getParent());
        if (!veil) continue;  // a screen stays in sight
        const bool dimsTheStack = !stackVeil;
        if (dimsTheStack) {
            stackVeil = veil;
            fitVeil(scene, veil);
        }
        if (i + 1 < open.size())
            coverPopup(mask, dimsTheStack ? veil : nullptr, holders);
        else if (!dimsTheStack)
            stepAside(mask, veil);
    }
}

}  // namespace popup
