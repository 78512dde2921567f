#include "App/LoginScene.h"
#include "HeadlessTest.h"

#include "anim/Armature.h"
#include "anim/Particles.h"
#include "base/RefPtr.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture.h"
#include "storage/Files.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every armature the title registers, with the longest its first movement may run: effects
// must feel quick, the level start lasts about a second.
struct ArmatureCase {
    const char* name;
    int maxFrames;
};
constexpr int kEffect = 45;
const ArmatureCase kArmatures[] = {
    {"pollanu", kEffect},
    {"durmasto", kEffect},
    {"keffrida", kEffect},
    {"ormelvy", kEffect},
    {"dorvanteel", 90},
    {"jubaopeng", kEffect},
    {"xiaochu1", kEffect},
    {"xiaochu2", kEffect},
    {"hengpaixiaochu", kEffect},
    {"zhadan", kEffect},
    {"fuliqiu", kEffect},
    {"yingyuantuan", kEffect},
    {"xiaoqiujiacheng", kEffect},
    {"guangqiaxuanze", kEffect},
    {"guangqiashengli", 60},
    {"hechengchenggong", 60},
    {"go", 70},
};

const char* const kPictures[] = {
    "GameScene/backGround.jpg",
    "GameScene/baffle.png",
    "GameScene/obstacle.png",
    "GameScene/yxjm-pl1.png",
    "GameScene/yxjm-pl2.png",
    "GameScene/yxjm-pz1.png",
    "GameScene/yxjm-pz2.png",
    "GameScene/yxjm-ph1.png",
    "GameScene/yxjm-ph2.png",
    "GameScene/yxjm-hhhhhh.png",
    "GameScene/yxjm-xia-dikuang.png",
    "GameScene/yxjm-xia-djc.png",
    "GameScene/wzqqqqqq.png",
    "GameScene/yxjm-shang-dikuang.png",
    "GameScene/yxjm-shang-jdt.png",
    "GameScene/yxjm-shang-xxc.png",
    "GameScene/yxjm-shang-xx.png",
    "GameScene/an-sy1.png",
    "GameScene/an-sy2.png",
    "GameScene/znzn1.png",
    "GameScene/znzn2.png",
    "GameScene/ljljlj-zzzzzz1.png",
    "Image/LoginUI/szanniu.png",
    "Image/Lobby/tb-zzlb.png",
    "tb-zzlb.png",
    "Icon/scdj-zs5.png",
    "Icon/scdj-jb5.png",
    "Icon/LevelItem_0.png",
    "Icon/LevelItem_1.png",
    "Icon/LevelItem_2.png",
    "Icon/GameItem_0.png",
    "Icon/GameItem_1.png",
    "Icon/GameItem_2.png",
    "Icon/GameItem_3.png",
    "GameScene/xx-1.png",
    "Image/Shop/sctb-rmb.png",
    "Image/Common/gq-7.png",
    "Image/Common/gq-6.png",
    "Image/SignIn/qd-libao.png",
    "Image/SignIn/qd-libao-lock.png",
    "Image/PropBox/mjan.png",
};

struct GlyphCase {
    const char* picture;
    int width, height, glyphs;
};
const GlyphCase kGlyphPictures[] = {
    {"Font/yxjm-zzzzzzz.png", 30, 43, 68},  // the score also shows "score:", up to "s"
    {"Font/rw-zzzzz-3.png", 20, 26, 10},    {"Font/xs-zzzzzzz.png", 39, 51, 10},
    {"Font/ljljlj-zzzzzz.png", 45, 61, 10}, {"Font/yxjm-zzzzzzz2.png", 26, 36, 10},
    {"Font/shop-amount.png", 27, 42, 11},   {"Font/shop-price.png", 22, 36, 12},
};

struct LayoutCase {
    const char* file;
    std::vector<int> tags;
};
const LayoutCase kLayouts[] = {
    {"StartNode.csb", {6, 5, 11}},
    {"SetSoundNode.csb", {10000, 10001, 294}},
    {"NormalStateSetupNode.csb", {221, 222, 219, 225, 224}},
    {"NormalStateHelpNode.csb", {226, 423}},
    {"FinishWinNode.csb", {68, 69, 59, 60, 66, 10000, 10001, 10002}},
    {"FinishLoseNode.csb", {74, 73, 81, 80, 82, 83}},
    {"LeaveLevelNode.csb", {241, 242, 243}},
    {"GiftLuckyNode.csb", {10086, 10002, 10001, 10010, 10011, 10012, 10013, 10014}},
    {"GiftItemNode.csb", {10086, 10002, 10001, 10010, 10011, 10012, 10013, 10014}},
    {"GiftShotsNode.csb", {10086, 10002, 10001, 10010, 10011, 10012, 10013, 10014}},
    {"GiftPackNode.csb", {10086, 10002, 10001, 10010, 10011, 10012, 10013, 10014}},
    {"GetItemConfirmNode.csb", {185, 186, 121}},
    {"Tip_0.csb", {}},
    {"Tip_1.csb", {}},
    {"Tip_2.csb", {}},
    {"Tip_3.csb", {}},
    {"Tip_4.csb", {}},
    {"Tip_5.csb", {}},
    {"NormalStateRoundNode.csb", {28, 39, 40, 625}},
    {"StateTopInforNoe.csb", {270, 271, 272, 276, 277, 278}},
    {"NormalStateSelectItemNode.csb",
     {212, 224, 242,   215,   216,   217,   236,   237,   238, 239, 240,
      241, 328, 10000, 10001, 10002, 20000, 20001, 20002, 41,  42,  43}},
    {"ConfirmBuyPowerNode.csb", {133, 134}},
    {"ShopNode.csb", {488, 592, 593, 594, 624, 625}},
    {"ShopDiamondsNode.csb", {60000, 60001, 60002, 60003, 60004}},
    {"ShopGoodsNode.csb", {10000, 10001, 10002, 10003}},
    {"ShopGoldNode.csb", {60000, 60001, 60002, 60003, 60004}},
    {"MenuNode.csb", {17, 18, 19, 20, 21, 22, 23, 24, 25}},
    {"OpenNewModeTimeState.csb", {202, 203}},
    {"SignInNode.csb", {59, 60, 229, 30000, 30001, 30002, 30003, 10000, 10015, 10030}},
    {"PropNode.csb", {610, 607, 606, 6100}},
    {"PropEndanUpNode.csb", {10000, 10001, 10002, 10003, 259, 260, 261}},
    {"PropCornucopiaUpNode.csb",
     {394, 395, 396, 407, 409, 410, 416, 90000, 90001, 90002, 90003, 90004}},
};

const char* const kParticles[] = {
    "animation/jubaopen01/jubaopen010.plist", "animation/dorvanteel1/fenchen4.plist",
    "animation/xiaochu2/xiaochuxing6.plist",  "animation/hengpaixiaochu/jiguangdian.plist",
    "animation/zhadan/zhaxing1.plist",        "animation/fuliqiu/xingx2.plist",
    "animation/yingyuantuan/guangdian.plist", "animation/xiaoqiujiacheng/jiachengxing10.plist",
};

const char* const kSounds[] = {
    "music/music/dating.mp3",
    "music/music/zhandou.mp3",
    "music/effect/fuli.mp3",
    "music/effect/shengli.mp3",
    "music/effect/shibai.mp3",
    "music/effect/pengzhuang1.mp3",
    "music/effect/xiaoqiuxiaochu.mp3",
    "music/effect/yingyuantuan.mp3",
    "music/effect/Go.mp3",
    "music/effect/anniu.mp3",
};

// Lists whose rows carry their own tagged widgets: row i is the container's child rowBase + i
// and holds childBase + i for every child base. Tag 0 for the container means the layout root.
struct RowCase {
    const char* file;
    int container;
    int rowBase, rows;
    std::vector<int> childBases;
};
const RowCase kRows[] = {
    {"NormalStateRoundNode.csb", 28, 1000, 39, {2000, 3000}},
    {"ShopDiamondsNode.csb", 0, 60000, 5, {10000, 20000, 30000, 40000, 50000}},
    {"ShopGoodsNode.csb", 0, 10000, 4, {20000, 30000, 40000, 50000, 60000, 70000}},
    {"ShopGoldNode.csb", 0, 60000, 5, {20000, 40000, 50000}},
};

class ResourcesTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        LoginScene::loading();
    }
    // Log lines other than the note that the headless audio is silent: every one of them is a
    // resource that failed to load.
    std::vector<std::string> problems() const {
        std::vector<std::string> lines;
        for (const auto& line : logLines()) {
            if (line.rfind("audio is", 0) != 0) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(ResourcesTest, EveryRegisteredArmatureIsCreatedAndPlaysQuickly) {
    for (const auto& c : kArmatures) {
        SCOPED_TRACE(c.name);
        fw::RefPtr<fw::Armature> armature(fw::Armature::create(c.name));
        ASSERT_NE(armature.get(), nullptr);
        ASSERT_GE(armature->getAnimation()->getMovementCount(), 1);
        for (fw::Sprite* layer : armature->getLayerSprites()) {
            EXPECT_NE(layer->getSpriteFrame(), nullptr);
        }
        int duration = armature->getData()["movements"][0]["duration"].get<int>();
        EXPECT_GT(duration, 0);
        EXPECT_LE(duration, c.maxFrames);
    }
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ResourcesTest, BubbleFramesAreSixtyPixelDiscsOfTheSheet) {
    std::vector<std::string> names;
    for (int kind = 1; kind <= 11; ++kind)
        names.push_back("bubble" + std::to_string(kind) + ".png");
    for (int item = 100; item <= 103; ++item)
        names.push_back("bubble" + std::to_string(item) + ".png");
    auto* cache = fw::SpriteFrameCache::getInstance();
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        fw::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getOriginalSize().width, 60);
        EXPECT_EQ(frame->getOriginalSize().height, 60);
    }
    EXPECT_NE(cache->getSpriteFrameByName("pointLine.png"), nullptr);
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ResourcesTest, EveryPictureOfTheLevelAndItsPopupsLoads) {
    for (const char* picture : kPictures) {
        SCOPED_TRACE(picture);
        fw::Texture* texture = fw::TextureCache::getInstance()->addImage(picture);
        ASSERT_NE(texture, nullptr);
        EXPECT_GT(texture->getPixelSize().width, 0);
    }
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ResourcesTest, GlyphPicturesHoldOneRowOfWholeCells) {
    for (const auto& c : kGlyphPictures) {
        SCOPED_TRACE(c.picture);
        fw::Texture* texture = fw::TextureCache::getInstance()->addImage(c.picture);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelSize().width, c.width * c.glyphs);
        EXPECT_EQ(texture->getPixelSize().height, c.height);
    }
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ResourcesTest, LayoutsCarryTheirTaggedWidgetsAsDirectChildrenAndDraw) {
    for (const auto& c : kLayouts) {
        SCOPED_TRACE(c.file);
        fw::Node* root = fw::ui::LayoutLoader::createNode(c.file);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->getChildren().empty());
        for (int tag : c.tags) EXPECT_NE(root->getChildByTag(tag), nullptr) << "tag " << tag;
        // drawing loads the fonts of the texts
        fw::Scene* scene = fw::Scene::create();
        scene->addChild(root);
        runScene(scene);
    }
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ResourcesTest, RowsOfTheLevelListAndTheShopHoldTheirTaggedWidgets) {
    for (const auto& c : kRows) {
        SCOPED_TRACE(c.file);
        fw::RefPtr<fw::Node> root(fw::ui::LayoutLoader::createNode(c.file));
        ASSERT_NE(root.get(), nullptr);
        fw::Node* container = c.container ? root->getChildByTag(c.container) : root.get();
        ASSERT_NE(container, nullptr);
        for (int i = 0; i < c.rows; ++i) {
            fw::Node* row = container->getChildByTag(c.rowBase + i);
            ASSERT_NE(row, nullptr) << "row " << c.rowBase + i;
            for (int base : c.childBases)
                EXPECT_NE(row->getChildByTag(base + i), nullptr) << "tag " << base + i;
        }
    }
    // the level list scrolls; the pre-level popup's best score and tip text are where looked for
    EXPECT_NE(dynamic_cast<fw::ui::ScrollView*>(
                  fw::ui::LayoutLoader::createNode("NormalStateRoundNode.csb")->getChildByTag(28)),
              nullptr);
    fw::Node* select = fw::ui::LayoutLoader::createNode("NormalStateSelectItemNode.csb");
    EXPECT_NE(select->getChildByName("Text_RecordNum"), nullptr);
    EXPECT_NE(select->getChildByTag(328)->getChildByTag(329), nullptr);
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The lobby's screens press buttons, show texts and hide or show widgets by these tags.
TEST_F(ResourcesTest, LobbyMenuWidgetsAreOfTheKindsTheirScreensUse) {
    auto isButton = [](fw::Node* node) { return dynamic_cast<fw::ui::Button*>(node) != nullptr; };
    fw::Node* menu = fw::ui::LayoutLoader::createNode("MenuNode.csb");
    for (int tag : {17, 19, 20, 21, 22, 23, 24, 25})
        EXPECT_TRUE(isButton(menu->getChildByTag(tag)));
    EXPECT_NE(dynamic_cast<fw::ui::Widget*>(menu->getChildByTag(18)), nullptr);

    fw::Node* notice = fw::ui::LayoutLoader::createNode("OpenNewModeTimeState.csb");
    EXPECT_TRUE(isButton(notice->getChildByTag(203)));
    auto* text = dynamic_cast<fw::ui::Text*>(notice->getChildByTag(202));
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->getContentSize().width, 400);  // the shop's notices use it too

    fw::Node* calendar = fw::ui::LayoutLoader::createNode("SignInNode.csb");
    for (int tag : {59, 60, 229, 30000, 30001, 30002, 30003})
        EXPECT_TRUE(isButton(calendar->getChildByTag(tag))) << tag;
    for (int day = 0; day < 31; ++day) {
        fw::Node* cell = calendar->getChildByTag(10000 + day);
        ASSERT_NE(cell, nullptr) << day;
        EXPECT_NE(cell->getChildByTag(20000 + day), nullptr) << day;
    }
    EXPECT_EQ(calendar->getChildByTag(10031), nullptr);
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The chest fills texts, swaps pictures and wires buttons by these tags, some inside the rows.
TEST_F(ResourcesTest, ChestWidgetsAreOfTheKindsTheChestUses) {
    enum Kind { Any, Button, Text, Picture };
    struct Widget {
        int tag;
        Kind kind;
    };
    struct Row {
        const char* file;
        int row;  // 0: among the root's children
        std::vector<Widget> widgets;
    };
    std::vector<Row> rows = {
        {"PropNode.csb", 0, {{610, Button}, {607, Button}, {606, Button}, {6100, Button}}},
        {"PropEndanUpNode.csb", 0, {{259, Picture}, {260, Text}, {261, Button}}},
        {"PropCornucopiaUpNode.csb",
         0,
         {{394, Text},
          {395, Picture},
          {396, Button},
          {407, Button},
          {409, Text},
          {410, Picture},
          {416, Text}}},
    };
    for (int i = 0; i < 4; ++i)
        rows.push_back({"PropEndanUpNode.csb",
                        10000 + i,
                        {{20000 + i, Any},
                         {30000 + i, Text},
                         {40000 + i, Text},
                         {50000 + i, Picture},
                         {60000 + i, Text},
                         {70000 + i, Button}}});
    for (int s = 0; s < 5; ++s)
        rows.push_back(
            {"PropCornucopiaUpNode.csb", 90000 + s, {{10000 + s, Text}, {30000 + s, Text}}});

    for (const Row& row : rows) {
        fw::Node* parent = fw::ui::LayoutLoader::createNode(row.file);
        if (row.row) parent = parent->getChildByTag(row.row);
        ASSERT_NE(parent, nullptr) << row.file << " " << row.row;
        for (const Widget& w : row.widgets) {
            SCOPED_TRACE(std::string(row.file) + " tag " + std::to_string(w.tag));
            fw::Node* node = parent->getChildByTag(w.tag);
            ASSERT_NE(node, nullptr);
            const bool ofKind = w.kind == Any ||
                                (w.kind == Button && dynamic_cast<fw::ui::Button*>(node)) ||
                                (w.kind == Text && dynamic_cast<fw::ui::Text*>(node)) ||
                                (w.kind == Picture && dynamic_cast<fw::ui::ImageView*>(node));
            EXPECT_TRUE(ofKind);
        }
    }
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ResourcesTest, ParticleFilesLoadWithTheirTextures) {
    for (const char* plist : kParticles) {
        SCOPED_TRACE(plist);
        fw::RefPtr<fw::ParticleSystem> system(fw::ParticleSystem::create(plist));
        ASSERT_NE(system.get(), nullptr);
        EXPECT_NE(system->getTexture(), nullptr);
    }
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ResourcesTest, TextFontsAreShipped) {
    auto* files = fw::Files::getInstance();
    EXPECT_TRUE(files->isFileExist("Font/Quicksand-Bold.ttf"));
    // the Chinese fallback is a subset: a few kilobytes, not the whole face
    std::string subset = files->getStringFromFile("Font/wqy-subset.ttf");
    EXPECT_GT(subset.size(), 1000u);
    EXPECT_LT(subset.size(), 100000u);
}

TEST_F(ResourcesTest, SoundsAreRealMp3Files) {
    for (const char* sound : kSounds) {
        SCOPED_TRACE(sound);
        std::string data = fw::Files::getInstance()->getStringFromFile(sound);
        ASSERT_GT(data.size(), 1000u);
        // an MPEG audio frame starts with eleven set sync bits
        auto first = static_cast<unsigned char>(data[0]);
        auto second = static_cast<unsigned char>(data[1]);
        EXPECT_TRUE(data.rfind("ID3", 0) == 0 || (first == 0xFF && (second & 0xE0) == 0xE0));
    }
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

}  // namespace
