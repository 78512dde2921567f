#include "ui/LayoutLoader.h"

#include "base/Log.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "storage/Files.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LoadingBar.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>

namespace fw::ui {

namespace {

using json = nlohmann::json;

// --- field readers: a field of the wrong type throws, and the whole file counts as damaged ---

Vec2 readVec2(const json& node, const char* key, Vec2 fallback) {
    if (!node.contains(key)) return fallback;
    const json& v = node.at(key);
    return {v.at(0).get<float>(), v.at(1).get<float>()};
}

Size readSize(const json& node, const char* key) {
    Vec2 v = readVec2(node, key, {});
    return {v.x, v.y};
}

uint8_t channel(const json& v, size_t i, int fallback) {
    return static_cast<uint8_t>(std::clamp(i < v.size() ? v.at(i).get<int>() : fallback, 0, 255));
}

Color4B readColor(const json& node, const char* key, Color4B fallback) {
    if (!node.contains(key)) return fallback;
    const json& v = node.at(key);
    return {channel(v, 0, 255), channel(v, 1, 255), channel(v, 2, 255), channel(v, 3, 255)};
}

std::string readText(const json& node, const char* key) {
    return node.value(key, std::string());
}

// Frames come from the sheet named by "plist", loaded on first use.
TextureResType sheetOf(const json& node) {
    std::string plist = readText(node, "plist");
    if (plist.empty()) return TextureResType::Local;
    auto* frames = SpriteFrameCache::getInstance();
    if (!frames->isSpriteFramesWithFileLoaded(plist)) frames->addSpriteFramesWithFile(plist);
    return TextureResType::Plist;
}

void readTouchable(const json& node, Widget* widget) {
    if (node.contains("touchable")) widget->setTouchEnabled(node.at("touchable").get<bool>());
}

// --- one factory per widget type: creates the node and applies its own fields ---

using Factory = std::function<Node*(const json&)>;

Node* makeSprite(const json& node) {
    std::string frame = readText(node, "frame");
    if (!frame.empty()) {
        sheetOf(node);
        return Sprite::createWithSpriteFrameName(frame);
    }
    std::string picture = readText(node, "picture");
    return picture.empty() ? Sprite::create() : Sprite::create(picture);
}

Node* makeButton(const json& node) {
    Button* button = Button::create(readText(node, "normal"), readText(node, "pressed"),
                                    readText(node, "disabled"), sheetOf(node));
    std::string title = readText(node, "title");
    if (!title.empty()) {
        button->setTitleText(title);
        button->setTitleFontSize(node.value("fontSize", 24.0f));
        Color4B c = readColor(node, "color", {255, 255, 255, 255});
        button->setTitleColor({c.r, c.g, c.b});
    }
    button->setEnabled(node.value("enabled", true));
    return button;
}

Node* makeText(const json& node) {
    Text* text =
        Text::create(readText(node, "text"), readText(node, "font"), node.value("fontSize", 24.0f));
    text->setTextColor(readColor(node, "color", {255, 255, 255, 255}));
    static const std::map<std::string, TextHAlignment> alignments{
        {"left", TextHAlignment::Left},
        {"center", TextHAlignment::Center},
        {"right", TextHAlignment::Right}};
    auto align = alignments.find(node.value("align", std::string("left")));
    if (align != alignments.end()) text->setTextHorizontalAlignment(align->second);
    text->setTextAreaSize(readSize(node, "area"));
    if (int outline = node.value("outline", 0); outline > 0) {
        text->enableOutline({48, 28, 18, 255}, outline);
    }
    readTouchable(node, text);
    return text;
}

Node* makeImageView(const json& node) {
    std::string frame = readText(node, "frame");
    ImageView* view = frame.empty() ? ImageView::create(readText(node, "picture"))
                                    : ImageView::create(frame, sheetOf(node));
    readTouchable(node, view);
    return view;
}

Node* makeScrollView(const json&) {
    return ScrollView::create();
}

Node* makeLoadingBar(const json& node) {
    return LoadingBar::create(readText(node, "picture"), node.value("percent", 0.0f));
}

Node* makeTextAtlas(const json& node) {
    return TextAtlas::create(readText(node, "text"), readText(node, "charMap"),
                             node.value("itemWidth", 0), node.value("itemHeight", 0),
                             node.value("startChar", std::string("0")));
}

Node* makePanel(const json& node) {
    Panel* panel = Panel::create();
    panel->setBackgroundColor(readColor(node, "color", {0, 0, 0, 0}));
    readTouchable(node, panel);
    return panel;
}

const std::map<std::string, Factory>& factories() {
    static const std::map<std::string, Factory> table{
        {"Node", [](const json&) { return Node::create(); }},
        {"Sprite", makeSprite},
        {"Button", makeButton},
        {"Text", makeText},
        {"ImageView", makeImageView},
        {"ScrollView", makeScrollView},
        {"LoadingBar", makeLoadingBar},
        {"TextAtlas", makeTextAtlas},
        {"Panel", makePanel}};
    return table;
}

Node* build(const json& node, const std::string& source) {
    std::string type = node.value("type", std::string("Node"));
    int tag = node.value("tag", Node::kInvalidTag);
    auto factory = factories().find(type);
    Node* built = nullptr;
    if (factory != factories().end()) {
        built = factory->second(node);
    } else {
        log("layout %s: unknown widget type \"%s\" (tag %d); using a plain node", source.c_str(),
            type.c_str(), tag);
        built = Node::create();
    }
    built->setTag(tag);
    built->setName(readText(node, "name"));
    if (node.contains("size")) built->setContentSize(readSize(node, "size"));
    bool cornerAnchored = type == "Node" || type == "Panel" || factory == factories().end();
    built->setAnchorPoint(readVec2(node, "anchor", cornerAnchored ? Vec2{0, 0} : Vec2{0.5f, 0.5f}));
    built->setPosition(readVec2(node, "pos", {}));
    if (node.contains("scale")) {
        const json& scale = node.at("scale");
        Vec2 s = scale.is_array() ? readVec2(node, "scale", {1, 1})
                                  : Vec2{scale.get<float>(), scale.get<float>()};
        built->setScaleX(s.x);
        built->setScaleY(s.y);
    }
    built->setRotation(node.value("rotation", 0.0f));
    built->setVisible(node.value("visible", true));
    built->setOpacity(static_cast<uint8_t>(std::clamp(node.value("opacity", 255), 0, 255)));
    built->setLocalZOrder(node.value("z", 0));
    if (auto* scroll = dynamic_cast<ScrollView*>(built)) {
        if (node.contains("inner")) scroll->setInnerContainerSize(readSize(node, "inner"));
        scroll->setScrollBarEnabled(node.value("scrollBar", true));
    }
    if (node.contains("children")) {
        for (const json& child : node.at("children")) built->addChild(build(child, source));
    }
    return built;
}

}  // namespace

Node* LayoutLoader::createNode(const std::string& file) {
    Files* files = Files::getInstance();
    if (files->fullPathForFilename(file).empty()) {
        log("layout %s: file not found; showing nothing", file.c_str());
        return Node::create();
    }
    json tree = json::parse(files->getStringFromFile(file), nullptr, false);
    if (tree.is_discarded()) {
        log("layout %s: damaged (not JSON); showing nothing", file.c_str());
        return Node::create();
    }
    return createNodeFromJson(tree, file);
}

Node* LayoutLoader::createNodeFromJson(const nlohmann::json& tree, const std::string& source) {
    try {
        const json& root = tree.contains("root") ? tree.at("root") : tree;
        if (!root.is_object()) throw std::invalid_argument("no root node");
        return build(root, source);
    } catch (const std::exception& e) {
        // A half-built tree is autoreleased: it goes when the frame ends.
        log("layout %s: damaged (%s); showing nothing", source.c_str(), e.what());
        return Node::create();
    }
}

Node* seekByTag(Node* root, int tag) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        if (child->getTag() == tag) return child;
        if (Node* found = seekByTag(child, tag)) return found;
    }
    return nullptr;
}

}  // namespace fw::ui
