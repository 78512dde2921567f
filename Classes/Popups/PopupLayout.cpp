/*
 * Builds modal pages and reaches into loaded layouts by tag. A page gets its mask and then its
 * layout from addModalLayout; createModalPage does this on a fresh node, and drawAhead hands that
 * same construction to the engine's queue. The tag helpers find their widget through child, which
 * logs a missing one, and those that need a certain kind of widget cast it and log a mismatch, so
 * a changed layout shows up in the log.
 */
#include "Popups/PopupLayout.h"

#include "Popups/MaskLayer.h"
#include "Popups/PopupStack.h"

#include "base/Log.h"
#include "scene/Engine.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/Widget.h"

namespace popup {

fw::Node* child(fw::Node* root, int tag) {
    fw::Node* found = root ? root->getChildByTag(tag) : nullptr;
    if (!found) fw::log("%s: no widget with tag %d", root ? root->getName().c_str() : "?", tag);
    return found;
}

fw::Node* addModalLayout(fw::Node* page, const std::string& layout) {
    // The mask goes in before the layout so that the layout is drawn after it: keyfocus counts
    // only buttons drawn after the mask as belonging to the page.
    page->addChild(MaskLayer::createPopupMask());
    fw::Node* root = fw::ui::LayoutLoader::createNode(layout);
    if (root) page->addChild(root);
    // A page already on screen took its place in the stack before it had a layout.
    if (root && page->isRunning()) restack(page->getScene());
    return root;
}

fw::Node* createModalPage(const std::string& layout, fw::Node** root) {
    fw::Node* page = fw::Node::create();
    *root = addModalLayout(page, layout);
    return page;
}

void drawAhead(const std::string& layout) {
    // The name is captured by value because the maker may run after the caller's string is gone.
    fw::Engine::getInstance()->getDrawAhead().add([layout] {
        fw::Node* root = nullptr;
        return createModalPage(layout, &root);
    });
}

void onClick(fw::Node* root, int tag, std::function<void()> handler) {
    fw::Node* node = child(root, tag);
    auto* button = dynamic_cast<fw::ui::Widget*>(node);
    if (!button) {
        if (node) fw::log("%s: widget %d is not a button", root->getName().c_str(), tag);
        return;
    }
    // The handler has to be set: calling an empty std::function throws, and here that would happen
    // only at the click.
    button->addClickEventListener([handler = std::move(handler)](fw::Ref*) { handler(); });
}

void onClose(fw::Node* root, int tag, std::function<void()> handler) {
    onClick(root, tag, std::move(handler));
    // Asks the root directly instead of through child, since onClick has already logged a missing
    // widget and a second line would only repeat it.
    if (auto* button = dynamic_cast<fw::ui::Widget*>(root ? root->getChildByTag(tag) : nullptr))
        button->setCancel(true);
}

void setText(fw::Node* root, int tag, const std::string& text) {
    fw::Node* node = child(root, tag);
    if (!node) return;
    if (auto* label = dynamic_cast<fw::ui::Text*>(node))
        label->setString(text);
    else if (auto* digits = dynamic_cast<fw::ui::TextAtlas*>(node))
        digits->setString(text);
    else if (auto* atlas = dynamic_cast<fw::LabelAtlas*>(node))
        atlas->setString(text);
    else
        fw::log("%s: widget %d shows no text", root->getName().c_str(), tag);
}

void setPicture(fw::Node* root, int tag, const std::string& file) {
    if (fw::Node* node = child(root, tag)) showPicture(node, file);
}

// A null picture fails both casts and the last test, so it passes without a log line; setPicture
// stops earlier, after child has logged the missing tag.
void showPicture(fw::Node* picture, const std::string& file) {
    if (auto* sprite = dynamic_cast<fw::Sprite*>(picture))
        sprite->setTexture(file);
    else if (auto* image = dynamic_cast<fw::ui::ImageView*>(picture))
        image->loadTexture(file);
    else if (picture)
        fw::log("%s (tag %d) shows no picture", picture->getName().c_str(), picture->getTag());
}

void setVisible(fw::Node* root, int tag, bool visible) {
    if (fw::Node* node = child(root, tag)) node->setVisible(visible);
}

void setEnabled(fw::Node* root, int tag, bool enabled) {
    fw::Node* node = child(root, tag);
    if (auto* widget = dynamic_cast<fw::ui::Widget*>(node))
        widget->setEnabled(enabled);
    else if (node)
        fw::log("%s: widget %d is not a button", root->getName().c_str(), tag);
}

// The copy is taken before the removal because `next` may be a member of the page itself, which
// could be reassigned or destroyed while it is still running.
void closeThen(fw::Node* page, const std::function<void()>& next) {
    // The page lives until the end of the frame, but its opener may replace it meanwhile.
    const std::function<void()> then = next;
    page->removeFromParent();
    if (then) then();
}

}  // namespace popup
