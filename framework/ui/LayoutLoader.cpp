/*
 * Turns a JSON node tree into nodes and widgets. createNode() finds and parses the file, and
 * createNodeFromJson() starts build() at the root. build() has the factory for the node's type
 * create it from its own fields, then applies the fields common to all types and recurses into the
 * children. One Reader passes through the whole tree and carries the node count and the name for
 * log lines. Errors thrown anywhere below end in createNodeFromJson(), which answers with an empty
 * node.
 */
#include "ui/LayoutLoader.h"

#include "base/Log.h"
#include "base/ResourceNumbers.h"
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
#include <limits>
#include <map>

namespace fw::ui {

namespace {

using json = nlohmann::json;

// A tree deeper or larger than this is no real layout (ours nest 4 deep, with a few hundred
// nodes): what lies beyond is left out with one log line.
constexpr int kMaxDepth = 64;
constexpr int kMaxNodes = 10000;
constexpr double kMaxAnchor = 100;
constexpr double kMaxScale = 1000;
constexpr int kMaxZ = 1000000;

// --- field readers: a field of the wrong type throws, and the whole file counts as damaged;
// numbers are kept within what a real layout holds (one log line per field, then it goes on) ---

class Reader {
public:
    // Keeps a reference to the name, not a copy: the string must outlive the Reader.
    explicit Reader(const std::string& source) : source(source), numbers_(source) {}

    float number(const json& node, const char* key, float fallback, double low, double high) {
        if (!node.contains(key)) return fallback;
        return numbers_.clamp(node.at(key).get<double>(), key, low, high);
    }
    float number(const json& node, const char* key, float fallback) {
        return number(node, key, fallback, -ResourceNumbers::kMaxMagnitude,
                      ResourceNumbers::kMaxMagnitude);
    }
    int integer(const json& node, const char* key, int fallback, int low, int high) {
        if (!node.contains(key)) return fallback;
        // Read as a double, so that a number too large for an int reaches the limits intact
        // instead of being converted first.
        return numbers_.clampInt(node.at(key).get<double>(), key, low, high);
    }
    // A pair of numbers, [x, y].
    Vec2 pair(const json& node, const char* key, Vec2 fallback, double limit) {
        if (!node.contains(key)) return fallback;
        const json& v = node.at(key);
        // at() throws on an array with fewer than two entries, which makes the file count as
        // damaged; entries after the second are ignored.
        return {numbers_.clamp(v.at(0).get<double>(), key, -limit, limit),
                numbers_.clamp(v.at(1).get<double>(), key, -limit, limit)};
    }
    Vec2 point(const json& node, const char* key, Vec2 fallback = {}) {
        return pair(node, key, fallback, ResourceNumbers::kMaxDistance);
    }
    Size size(const json& node, const char* key) {
        Vec2 v = pair(node, key, {}, ResourceNumbers::kMaxDistance);
        return {v.x, v.y};
    }
    Color4B color(const json& node, const char* key, Color4B fallback) {
        if (!node.contains(key)) return fallback;
        const json& v = node.at(key);
        auto channel = [&](size_t i) {
            // Channels left out at the end count as 255: [10, 20, 30] is an opaque colour, and
            // [10, 20] also has full blue.
            return static_cast<uint8_t>(
                i < v.size() ? numbers_.clampInt(v.at(i).get<double>(), key, 0, 255) : 255);
        };
        return {channel(0), channel(1), channel(2), channel(3)};
    }
    float fontSize(const json& node) { return number(node, "fontSize", 24, 1, 400); }

    // Counts a node; false once the tree is deeper or larger than any layout (one log line).
    bool admit(int depth) {
        // The root is admitted at depth 0, so 64 levels fit below it. Once the count reaches its
        // limit every later call fails, whereas a node refused for its depth leaves room for
        // others higher up.
        if (depth <= kMaxDepth && nodes_ < kMaxNodes) {
            ++nodes_;
            return true;
        }
        if (!cut_) {
            log("layout %s nests deeper than %d or holds more than %d nodes; the rest is left out",
                source.c_str(), kMaxDepth, kMaxNodes);
        }
        cut_ = true;
        return false;
    }

    const std::string& source;

private:
    ResourceNumbers numbers_;
    int nodes_ = 0;
    bool cut_ = false;
};

std::string readText(const json& node, const char* key) {
    // The default stands in for a missing key; a key that holds something other than text throws.
    return node.value(key, std::string());
}

// Frames come from the sheet named by "plist", loaded on first use.
TextureResType sheetOf(const json& node) {
    std::string plist = readText(node, "plist");
    if (plist.empty()) return TextureResType::Local;
    auto* frames = SpriteFrameCache::getInstance();
    // Loading is skipped for a sheet that is already in, so many nodes can name the same "plist"
    // cheaply. It has to happen before a frame of that sheet is looked up by name.
    if (!frames->isSpriteFramesWithFileLoaded(plist)) frames->addSpriteFramesWithFile(plist);
    return TextureResType::Plist;
}

void readTouchable(const json& node, Widget* widget) {
    if (node.contains("touchable")) widget->setTouchEnabled(node.at("touchable").get<bool>());
}

// --- one factory per widget type: creates the node and applies its own fields ---

using Factory = std::function<Node*(const json&, Reader&)>;

Node* makeSprite(const json& node, Reader&) {
    std::string frame = readText(node, "frame");
    if (!frame.empty()) {
        // Called for its loading alone, since the sprite is created by frame name and needs no
        // type. A "frame" wins over a "picture" in the same node.
        sheetOf(node);
        return Sprite::createWithSpriteFrameName(frame);
    }
    std::string picture = readText(node, "picture");
    return picture.empty() ? Sprite::create() : Sprite::create(picture);
}

Node* makeButton(const json& node, Reader& in) {
    Button* button = Button::create(readText(node, "normal"), readText(node, "pressed"),
                                    readText(node, "disabled"), sheetOf(node));
    std::string title = readText(node, "title");
    // Font size and colour are read only along with a title, because their setters would create an
    // empty title on a button without one.
    if (!title.empty()) {
        button->setTitleText(title);
        button->setTitleFontSize(in.fontSize(node));
        Color4B c = in.color(node, "color", {255, 255, 255, 255});
        button->setTitleColor({c.r, c.g, c.b});
    }
    button->setEnabled(node.value("enabled", true));
    return button;
}

Node* makeText(const json& node, Reader& in) {
    Text* text = Text::create(readText(node, "text"), readText(node, "font"), in.fontSize(node));
    text->setTextColor(in.color(node, "color", {255, 255, 255, 255}));
    static const std::map<std::string, TextHAlignment> alignments{
        {"left", TextHAlignment::Left},
        {"center", TextHAlignment::Center},
        {"right", TextHAlignment::Right}};
    auto align = alignments.find(node.value("align", std::string("left")));
    // An unknown "align" word leaves the widget's own alignment in place, without a log line; a
    // missing one means left.
    if (align != alignments.end()) text->setTextHorizontalAlignment(align->second);
    // Without an "area" the size passed is 0 by 0.
    text->setTextAreaSize(in.size(node, "area"));
    if (int outline = in.integer(node, "outline", 0, 0, 64); outline > 0) {
        text->enableOutline({48, 28, 18, 255}, outline);
    }
    readTouchable(node, text);
    return text;
}

Node* makeImageView(const json& node, Reader&) {
    std::string frame = readText(node, "frame");
    ImageView* view = frame.empty() ? ImageView::create(readText(node, "picture"))
                                    : ImageView::create(frame, sheetOf(node));
    readTouchable(node, view);
    return view;
}

Node* makeScrollView(const json&, Reader&) {
    return ScrollView::create();
}

Node* makeLoadingBar(const json& node, Reader& in) {
    return LoadingBar::create(readText(node, "picture"), in.number(node, "percent", 0, 0, 100));
}

Node* makeTextAtlas(const json& node, Reader& in) {
    return TextAtlas::create(readText(node, "text"), readText(node, "charMap"),
                             in.integer(node, "itemWidth", 0, 0, 4096),
                             in.integer(node, "itemHeight", 0, 0, 4096),
                             node.value("startChar", std::string("0")));
}

Node* makePanel(const json& node, Reader& in) {
    Panel* panel = Panel::create();
    // The default has alpha 0 and draws nothing, but a "color" with three numbers gets alpha 255
    // and fills the panel.
    panel->setBackgroundColor(in.color(node, "color", {0, 0, 0, 0}));
    readTouchable(node, panel);
    return panel;
}

const std::map<std::string, Factory>& factories() {
    // Built on the first call and kept. Type names must match exactly, including case. A new
    // widget type needs an entry here and, if its anchor is a corner, a place in the
    // cornerAnchored test in build().
    static const std::map<std::string, Factory> table{
        {"Node", [](const json&, Reader&) { return Node::create(); }},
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

constexpr int kLowestInt = std::numeric_limits<int>::min();
constexpr int kHighestInt = std::numeric_limits<int>::max();

Node* build(const json& node, Reader& in, int depth) {
    std::string type = node.value("type", std::string("Node"));
    // Read before the factory is looked up, so that the log line for an unknown type can name the
    // node by its tag.
    int tag = in.integer(node, "tag", Node::kInvalidTag, kLowestInt, kHighestInt);
    auto factory = factories().find(type);
    Node* built = nullptr;
    if (factory != factories().end()) {
        built = factory->second(node, in);
    } else {
        log("layout %s: unknown widget type \"%s\" (tag %d); using a plain node", in.source.c_str(),
            type.c_str(), tag);
        built = Node::create();
    }
    built->setTag(tag);
    built->setName(readText(node, "name"));
    // Comes after the factory, since loading a picture may set the size: a size in the file then
    // replaces the picture's. Without the field the widget keeps the size it has.
    if (node.contains("size")) built->setContentSize(in.size(node, "size"));
    bool cornerAnchored = type == "Node" || type == "Panel" || factory == factories().end();
    built->setAnchorPoint(
        in.pair(node, "anchor", cornerAnchored ? Vec2{0, 0} : Vec2{0.5f, 0.5f}, kMaxAnchor));
    built->setPosition(in.point(node, "pos"));
    if (node.contains("scale")) {
        const json& scale = node.at("scale");
        // A single number scales both axes: 2 gives the same result as [2, 2]. Negative values are
        // let through, down to the limit.
        Vec2 s = scale.is_array() ? in.pair(node, "scale", {1, 1}, kMaxScale)
                                  : Vec2{in.number(node, "scale", 1, -kMaxScale, kMaxScale),
                                         in.number(node, "scale", 1, -kMaxScale, kMaxScale)};
        built->setScaleX(s.x);
        built->setScaleY(s.y);
    }
    built->setRotation(in.number(node, "rotation", 0));
    built->setVisible(node.value("visible", true));
    // Limited before the cast, which would otherwise wrap: 300 becomes 255 and not 44.
    built->setOpacity(static_cast<uint8_t>(in.integer(node, "opacity", 255, 0, 255)));
    built->setLocalZOrder(in.integer(node, "z", 0, -kMaxZ, kMaxZ));
    // The view's own size is already set at this point, and the inner container is enlarged to at
    // least that size.
    if (auto* scroll = dynamic_cast<ScrollView*>(built)) {
        if (node.contains("inner")) scroll->setInnerContainerSize(in.size(node, "inner"));
        scroll->setScrollBarEnabled(node.value("scrollBar", true));
    }
    if (node.contains("children")) {
        for (const json& child : node.at("children")) {
            // Asked before the child is built, so a refused node costs nothing. The break drops
            // the remaining siblings as well, while the nodes built so far stay in the tree.
            if (!in.admit(depth + 1)) break;
            built->addChild(build(child, in, depth + 1));
        }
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
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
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
        // Catches a file that is valid JSON but holds, say, a list or a number; contains() is
        // simply false for those, so they arrive here as the root.
        if (!root.is_object()) throw std::invalid_argument("no root node");
        Reader in(source);
        // Counts the root itself; the result can be ignored because the first node at depth 0 is
        // always admitted.
        in.admit(0);
        return build(root, in, 0);
    } catch (const std::exception& e) {
        // A half-built tree is autoreleased: it goes when the frame ends.
        log("layout %s: damaged (%s); showing nothing", source.c_str(), e.what());
        return Node::create();
    }
}

Node* seekByTag(Node* root, int tag) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        // The root's own tag is not tested. A child is tested before its descendants, and those
        // before the next sibling, so with duplicate tags the first in that order is returned.
        // Null means that none matched.
        if (child->getTag() == tag) return child;
        if (Node* found = seekByTag(child, tag)) return found;
    }
    return nullptr;
}

}  // namespace fw::ui
