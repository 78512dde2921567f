/*
 * Checks how layout text in JSON becomes a tree of nodes. Tests either parse the text themselves
 * and pass it to createNodeFromJson with a name for the log, or write a file and let createNode
 * find it by name. Input that cannot be used gives an empty node instead of null, and numbers out
 * of range are cut, so the caller has a node to go on with in both cases. Log lines holding the
 * layout's name or a fixed phrase are counted, to show that a problem is reported without flooding
 * the log.
 */
#include "HeadlessTest.h"

#include "base/Ref.h"
#include "scene/Sprite.h"
#include "storage/Files.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/LoadingBar.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using fw::ui::LayoutLoader;
using json = nlohmann::json;

class LayoutLoaderTest : public fwtest::HeadlessTest {
public:
    void SetUp() override {
        HeadlessTest::SetUp();
        // createNode looks names up through Files, so the folder that writeLayout fills has to be
        // on the search path.
        fw::Files::getInstance()->addSearchPath(dataDir(), true);
    }

    void writeLayout(const std::string& name, const std::string& text) {
        std::ofstream(dataDir() + "/" + name) << text;
    }
};

// Eight widgets sit directly under the root, and two more are nested: tag 40 in the panel and tag
// 1000 in the scroll view. The tags are unique, as the tests find widgets by them.
const char* kPopup = R"({ "version": 1, "root": {
    "type": "Node", "name": "PopupNode", "size": [640, 1136], "children": [
      { "type": "Button", "tag": 12, "name": "close", "pos": [500, 900], "normal": "x.png",
        "size": [80, 60], "title": "OK", "fontSize": 30, "enabled": false, "z": 3 },
      { "type": "Text", "tag": 13, "pos": [320, 700], "text": "钻石不足", "fontSize": 28,
        "anchor": [0, 1], "color": [20, 30, 40] },
      { "type": "ImageView", "tag": 14, "picture": "x.png", "scale": [2, 3], "visible": false },
      { "type": "LoadingBar", "tag": 15, "picture": "x.png", "percent": 140 },
      { "type": "TextAtlas", "tag": 16, "text": "305", "charMap": "x.png", "itemWidth": 20,
        "itemHeight": 30, "startChar": "0" },
      { "type": "Sprite", "tag": 17, "picture": "x.png", "rotation": 90, "opacity": 128 },
      { "type": "Panel", "tag": 18, "size": [100, 50], "color": [0, 0, 0, 120],
        "children": [ { "type": "Button", "tag": 40, "pos": [10, 10], "size": [20, 20] } ] },
      { "type": "ScrollView", "tag": 28, "size": [600, 800], "inner": [600, 2000],
        "scrollBar": false,
        "children": [ { "type": "Button", "tag": 1000, "pos": [300, 1900], "size": [90, 90] } ] }
    ] } })";

TEST_F(LayoutLoaderTest, WidgetsAreDirectChildrenOfTheRootAtTheirTags) {
    fw::Node* root = LayoutLoader::createNodeFromJson(json::parse(kPopup), "popup");
    EXPECT_EQ(root->getName(), "PopupNode");
    EXPECT_EQ(root->getContentSize(), fw::Size(640, 1136));
    // The root gives no "anchor" and gets (0, 0), as does the panel below, while the button gets
    // its centre. Changing such a default would move the widgets of layouts that leave the field
    // out.
    EXPECT_EQ(root->getAnchorPoint(), fw::Vec2(0, 0));

    auto* button = dynamic_cast<fw::ui::Button*>(root->getChildByTag(12));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getName(), "close");
    EXPECT_EQ(button->getPosition(), fw::Vec2(500, 900));
    EXPECT_EQ(button->getAnchorPoint(), fw::Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getContentSize(), fw::Size(80, 60));
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getLocalZOrder(), 3);

    auto* text = dynamic_cast<fw::ui::Text*>(root->getChildByTag(13));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "钻石不足");
    EXPECT_FLOAT_EQ(text->getFontSize(), 28);
    EXPECT_EQ(text->getAnchorPoint(), fw::Vec2(0, 1));

    auto* image = dynamic_cast<fw::ui::ImageView*>(root->getChildByTag(14));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getPicture(), "x.png");
    EXPECT_FALSE(image->isVisible());
    EXPECT_FLOAT_EQ(image->getScaleX(), 2);
    EXPECT_FLOAT_EQ(image->getScaleY(), 3);

    auto* bar = dynamic_cast<fw::ui::LoadingBar*>(root->getChildByTag(15));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);

    auto* digits = dynamic_cast<fw::ui::TextAtlas*>(root->getChildByTag(16));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "305");
    // Three characters of 20 by 30 make 60 by 30.
    EXPECT_EQ(digits->getContentSize(), fw::Size(60, 30));

    auto* sprite = dynamic_cast<fw::Sprite*>(root->getChildByTag(17));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 90);
    EXPECT_EQ(sprite->getOpacity(), 128);

    auto* panel = dynamic_cast<fw::ui::Panel*>(root->getChildByTag(18));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getAnchorPoint(), fw::Vec2(0, 0));
    EXPECT_EQ(panel->getBackgroundColor().a, 120);
    EXPECT_NE(panel->getChildByTag(40), nullptr);

    auto* list = dynamic_cast<fw::ui::ScrollView*>(root->getChildByTag(28));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getInnerContainerSize(), fw::Size(600, 2000));
    EXPECT_FALSE(list->isScrollBarEnabled());
    EXPECT_NE(list->getChildByTag(1000), nullptr);
}

TEST_F(LayoutLoaderTest, TheRootIsHandedToThePool) {
    writeLayout("popup.csb", kPopup);
    fw::Node* root = LayoutLoader::createNode("popup.csb");
    // The one reference is the pool's, so a caller that keeps the root must retain it or add it to
    // a parent before the pool lets go of it.
    EXPECT_EQ(root->getReferenceCount(), 1u);
    EXPECT_TRUE(fw::AutoreleasePool::current().contains(root));
}

TEST_F(LayoutLoaderTest, SeekByTagFindsNestedWidgetsDepthFirst) {
    fw::Node* root = LayoutLoader::createNodeFromJson(json::parse(kPopup), "popup");
    EXPECT_EQ(root->getChildByTag(1000), nullptr) << "not a direct child";
    // getChildByTag looks at direct children; seekByTag goes further down, here from the root
    // through the scroll view with tag 28. A tag that is not in the tree, or a null root, gives
    // null.
    fw::Node* level = fw::ui::seekByTag(root, 1000);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getPosition(), fw::Vec2(300, 1900));
    EXPECT_EQ(fw::ui::seekByTag(root, 40)->getParent(), root->getChildByTag(18));
    EXPECT_EQ(fw::ui::seekByTag(root, 12), root->getChildByTag(12));
    EXPECT_EQ(fw::ui::seekByTag(root, 999), nullptr);
    EXPECT_EQ(fw::ui::seekByTag(nullptr, 12), nullptr);
}

TEST_F(LayoutLoaderTest, MissingOrDamagedFilesGiveAnEmptyNodeAndOneLogLine) {
    struct Case {
        const char* name;
        const char* text;  // null: no such file
    };
    // The last two are valid JSON with one bad part, and the whole tree is given up, not just that
    // child. In the "PK" text the space ends the hex escape; a "b" right after it would be read as
    // one more digit.
    const std::vector<Case> cases = {
        {"missing.csb", nullptr},
        {"truncated.csb", R"({ "root": { "type": "Node", "children": [ )"},
        {"not-json.csb", "PK\x03\x04 binary"},
        {"no-root.csb", "[1, 2, 3]"},
        {"wrong-field.csb",
         R"({ "root": { "children": [ { "type": "Button", "tag": "twelve" } ] } })"},
        {"bad-child.csb", R"({ "root": { "children": [ 7 ] } })"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) writeLayout(c.name, c.text);
        // Compared as a difference, so that just the lines of this load count.
        int before = countLogLines(c.name);
        fw::Node* root = LayoutLoader::createNode(c.name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getChildrenCount(), 0u);
        EXPECT_EQ(countLogLines(c.name) - before, 1);
    }
}

// Numbers no real layout holds are cut to a limit, each with one line, and the layout loads.
TEST_F(LayoutLoaderTest, NumbersBeyondAnyLayoutAreCutWithALogLine) {
    // 1e20 does not fit an int, and converting such a number to one is undefined in C++, so the
    // cut has to come before the conversion. The tag becomes 2147483647 and is looked up by that
    // below.
    fw::Node* root = LayoutLoader::createNodeFromJson(json::parse(R"({ "root": { "children": [
            { "type": "Text", "tag": 1, "text": "A", "fontSize": 30000, "outline": 1e20,
              "area": [1e20, -1e20] },
            { "tag": 1e20, "pos": [1e20, -1e20], "z": -1e20, "opacity": 1e20, "scale": 1e20,
              "rotation": 1e300, "anchor": [1e20, 0.5] } ] } })"),
                                                      "huge.csb");
    ASSERT_EQ(root->getChildrenCount(), 2u);
    auto* text = dynamic_cast<fw::ui::Text*>(root->getChildByTag(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getFontSize(), 400);
    fw::Node* node = root->getChildByTag(2147483647);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPosition(), fw::Vec2(100000, -100000));
    EXPECT_EQ(node->getLocalZOrder(), -1000000);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getScaleX(), 1000);
    // Ten fields are out of range: fontSize, outline and area of the text, and seven of the plain
    // node. A pair such as pos gives one line even when both of its numbers are cut.
    EXPECT_EQ(countLogLines("beyond what any resource needs"), 10);
}

// A tree 30000 deep would overflow the stack while it is built; a deep one is cut at a depth
// no layout reaches, quickly and with one line.
TEST_F(LayoutLoaderTest, ANestingDeeperThanAnyLayoutIsCut) {
    // The text built here has no "root" key: the outermost object is taken as the root itself.
    std::string deep;
    for (int i = 0; i < 30000; ++i) deep += R"({ "tag": 3, "children": [ )";
    deep += "{}";
    for (int i = 0; i < 30000; ++i) deep += " ] }";
    fw::Node* root = LayoutLoader::createNodeFromJson(json::parse(deep), "deep.csb");
    int depth = 0;
    // Follows the first child down from the root and counts the links, so 64 means 64 levels below
    // the root; what lies deeper is dropped.
    for (fw::Node* node = root; node->getChildrenCount() > 0; node = node->getChildren()[0])
        ++depth;
    EXPECT_EQ(depth, 64);
    EXPECT_EQ(countLogLines("deep.csb nests deeper than 64"), 1);
}

TEST_F(LayoutLoaderTest, AnUnknownTypeBecomesAPlainNodeWithALogLine) {
    fw::Node* root = LayoutLoader::createNodeFromJson(json::parse(R"({ "root": { "children": [
            { "type": "Slider", "tag": 5, "pos": [10, 20], "children": [ { "tag": 6 } ] },
            { "type": "Text", "tag": 7 } ] } })"),
                                                      "odd.csb");
    // The tag, position and children of the unknown type are still read, and the Text that follows
    // it loads as well.
    fw::Node* odd = root->getChildByTag(5);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getClassName(), "Node");
    EXPECT_EQ(odd->getPosition(), fw::Vec2(10, 20));
    EXPECT_NE(odd->getChildByTag(6), nullptr);
    EXPECT_NE(root->getChildByTag(7), nullptr);
    EXPECT_EQ(countLogLines("Slider"), 1);
}

TEST_F(LayoutLoaderTest, EveryShippedLayoutLoadsWithoutComplaint) {
    int layouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DORVANTEEL_RES_DIR)) {
        if (entry.path().extension() != ".csb") continue;
        ++layouts;
        std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        fw::Node* root = LayoutLoader::createNode(name);
        EXPECT_GT(root->getChildrenCount(), 0u);
        EXPECT_EQ(countLogLines("layout " + name), 0);
    }
    // Catches a folder without layouts, where the loop would check nothing and still pass.
    EXPECT_GT(layouts, 0);
}

}  // namespace
