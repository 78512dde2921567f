/*
 * Shows a string through a LabelAtlas child and copies the label's content size to the widget, so
 * layout and hit tests see the extent of the digits. setProperty makes the label and must succeed
 * before setString has an effect; until then getString returns an empty string.
 */
#include "ui/TextAtlas.h"

#include "scene/LabelAtlas.h"

#include <nlohmann/json.hpp>

namespace fw::ui {

TextAtlas* TextAtlas::create() {
    auto* atlas = new TextAtlas();
    return autoreleasedOrNull(atlas, atlas->init());
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
    auto* atlas = new TextAtlas();
    bool ok = atlas->init();
    if (ok) atlas->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return autoreleasedOrNull(atlas, ok);
}

TextAtlas::TextAtlas() = default;

bool TextAtlas::init() {
    return Widget::init();
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
    // The old label leaves before the new one is made, so a failed create leaves the widget with
    // no label and its former content size.
    if (label_) label_->removeFromParent();
    // Only the first byte counts; the cast keeps bytes above 127 positive.
    int startChar = startCharMap.empty() ? '0' : static_cast<unsigned char>(startCharMap[0]);
    label_ = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, startChar);
    if (!label_) return;
    addChild(label_);
    setContentSize(label_->getContentSize());
}

void TextAtlas::setString(const std::string& text) {
    if (!label_) return;
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

const std::string& TextAtlas::getString() const {
    static const std::string none;
    return label_ ? label_->getString() : none;
}

void TextAtlas::describe(nlohmann::json& out) const {
    Widget::describe(out);
    out["text"] = getString();
    if (label_) out["picture"] = label_->getCharMapFile();
}

}  // namespace fw::ui
