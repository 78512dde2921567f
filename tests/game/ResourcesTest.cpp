/*
 * Checks that the game's shipped resources load and have the shape the code expects: armatures,
 * bubble frames, pictures, glyph strips, layouts, particles, fonts and sounds. Tables at the top
 * name the resources, and most tests walk one table, using SCOPED_TRACE or a message to name the
 * entry that failed. The fixture runs the login scene's loading before each test, so names can be
 * looked up in the shared caches. Most tests end by requiring an empty problems() list, which
 * catches a load that only left a line in the log. A tag, row count or size changed in a resource
 * has to be changed in its table too.
 */
#include "App/LoginScene.h"
#include "HeadlessTest.h"
#include "Popups/LayoutTags.h"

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

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Every armature the title registers, with the longest its first movement may run: effects
// must feel quick, the level start lasts about a second.
struct ArmatureCase {
    const char* name;
    // Inclusive limit for the duration stored in movement 0; later movements are not measured.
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

// Paths are listed as they are requested, so tb-zzlb.png stands here twice: once under Image/Lobby
// and once bare. Each spelling has to resolve by itself.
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
    // Width and height are those of one cell, not of the picture; glyphs is the number of cells
    // side by side.
    int width, height, glyphs;
};
// Worked sizes: the first picture must be 30 * 68 = 2040 pixels wide and 43 high, shop-amount 27 *
// 11 = 297 wide. Sixty-eight consecutive characters ending at "s" (115) begin at "0" (48), so the
// strip covers both the digits and the word.
const GlyphCase kGlyphPictures[] = {
    {"Font/yxjm-zzzzzzz.png", 30, 43, 68},  // the score also shows "score:", up to "s"
    {"Font/rw-zzzzz-3.png", 20, 26, 10},    {"Font/xs-zzzzzzz.png", 39, 51, 10},
    {"Font/ljljlj-zzzzzz.png", 45, 61, 10}, {"Font/yxjm-zzzzzzz2.png", 26, 36, 10},
    {"Font/shop-amount.png", 27, 42, 11},   {"Font/shop-price.png", 22, 36, 12},
};

struct LayoutCase {
    const char* file;
    // Tags looked up among the root's own children. An empty list still leaves the checks that the
    // layout loads, has children and draws without a problem.
    std::vector<int> tags;
};
namespace t = tags;
// For numbered runs the table often names just the first and the last tag, as kRow and kRow + 4
// for five rows. The row and widget tests further down look at what lies between and inside.
const LayoutCase kLayouts[] = {
    {"StartNode.csb", {t::title::kStart, t::title::kExit, t::title::kSettings}},
    {"SetSoundNode.csb", {t::sound::kOn, t::sound::kOff, t::sound::kClose, t::sound::kActive}},
    {"NormalStateSetupNode.csb", {221, 222, 219, 225, 224}},
    {"NormalStateHelpNode.csb", {226, 423}},
    {"FinishWinNode.csb",
     {t::won::kYes, t::won::kClose, t::won::kLevel, t::won::kScore, t::won::kCoins, t::won::kStar,
      t::won::kStar + 1, t::won::kStar + 2}},
    {"FinishLoseNode.csb",
     {t::lost::kYes, t::lost::kClose, t::lost::kLevel, t::lost::kScore, t::lost::kTitle,
      t::lost::kReason}},
    {"LeaveLevelNode.csb", {241, 242, 243}},
    {"GiftLuckyNode.csb",
     {t::gift::kClose, t::gift::kTake, t::gift::kText, t::gift::kContent, t::gift::kContent + 4}},
    {"GiftItemNode.csb",
     {t::gift::kClose, t::gift::kTake, t::gift::kText, t::gift::kContent, t::gift::kContent + 4}},
    {"GiftShotsNode.csb",
     {t::gift::kClose, t::gift::kTake, t::gift::kText, t::gift::kContent, t::gift::kContent + 4}},
    {"GiftPackNode.csb",
     {t::gift::kClose, t::gift::kTake, t::gift::kText, t::gift::kContent, t::gift::kContent + 4}},
    {"GetItemConfirmNode.csb", {t::reward::kPicture, t::reward::kAmount, t::reward::kYes}},
    {"SaveNoticeNode.csb", {t::saveNotice::kReason, t::saveNotice::kOk}},
    {"Tip_0.csb", {}},
    {"Tip_1.csb", {}},
    {"Tip_2.csb", {}},
    {"Tip_3.csb", {}},
    {"Tip_4.csb", {}},
    {"Tip_5.csb", {}},
    {"NormalStateRoundNode.csb",
     {t::levelList::kList, t::levelList::kShop, t::levelList::kBack, t::levelList::kGift}},
    {"StateTopInforNoe.csb",
     {t::topBar::kAddLife, t::topBar::kAddDiamond, t::topBar::kAddCoin, t::topBar::kLives,
      t::topBar::kDiamonds, t::topBar::kCoins}},
    {"NormalStateSelectItemNode.csb",
     {t::preLevel::kClose,
      t::preLevel::kStart,
      t::preLevel::kLevelNumber,
      t::preLevel::kStar,
      t::preLevel::kStar + 1,
      t::preLevel::kStar + 2,
      t::preLevel::kPriceIcon,
      t::preLevel::kPriceIcon + 1,
      t::preLevel::kPriceIcon + 2,
      t::preLevel::kPrice,
      t::preLevel::kPrice + 1,
      t::preLevel::kPrice + 2,
      t::preLevel::kTip,
      t::preLevel::kCaption,
      t::preLevel::kItemButton,
      t::preLevel::kItemButton + 1,
      t::preLevel::kItemButton + 2,
      t::preLevel::kStock,
      t::preLevel::kStock + 1,
      t::preLevel::kStock + 2,
      t::preLevel::kChosenMark,
      t::preLevel::kChosenMark + 1,
      t::preLevel::kChosenMark + 2}},
    {"ConfirmBuyPowerNode.csb", {t::addLife::kNo, t::addLife::kBuy}},
    {"ShopNode.csb",
     {t::shop::kClose, t::shop::kDiamondsTab, t::shop::kGoodsTab, t::shop::kGoldTab, t::shop::kGift,
      t::shop::kMoreGifts}},
    {"ShopDiamondsNode.csb", {t::shopDiamonds::kRow, t::shopDiamonds::kRow + 4}},
    {"ShopGoodsNode.csb", {t::shopGoods::kRow, t::shopGoods::kRow + 3}},
    {"ShopGoldNode.csb", {t::shopGold::kRow, t::shopGold::kRow + 4}},
    {"MenuNode.csb",
     {t::menu::kBack, t::menu::kBadge, t::menu::kNormalMode, t::menu::kTimedMode,
      t::menu::kLimitMode, t::menu::kShop, t::menu::kGift, t::menu::kBigGift, t::menu::kChest}},
    {"OpenNewModeTimeState.csb", {t::notice::kText, t::notice::kClose, t::notice::kLine}},
    {"SignInNode.csb",
     {t::signIn::kMakeUp, t::signIn::kSign, t::signIn::kClose, t::signIn::kGiftBox,
      t::signIn::kGiftBox + 3, t::signIn::kDayCell, t::signIn::kDayCell + 30, t::signIn::kGiftLabel,
      t::signIn::kGiftLabel + 3, t::signIn::kMakeUpHint, t::signIn::kSignHint,
      t::signIn::kCycleNote}},
    {"PropNode.csb",
     {t::chest::kClose, t::chest::kSquadTab, t::chest::kCornucopiaTab, t::chest::kGift}},
    {"PropEndanUpNode.csb",
     {t::chestSquad::kRow, t::chestSquad::kRow + 3, t::chestSquad::kAllUpIcon,
      t::chestSquad::kAllUpValue, t::chestSquad::kAllUp}},
    {"PropCornucopiaUpNode.csb",
     {t::chestCornucopia::kAllUpValue, t::chestCornucopia::kAllUpIcon, t::chestCornucopia::kAllUp,
      t::chestCornucopia::kLevelUp, t::chestCornucopia::kPrice, t::chestCornucopia::kPriceIcon,
      t::chestCornucopia::kLevel, t::chestCornucopia::kSlot, t::chestCornucopia::kSlot + 4}},
};

const char* const kParticles[] = {
    "animation/jubaopen01/jubaopen010.plist", "animation/dorvanteel1/fenchen4.plist",
    "animation/xiaochu2/xiaochuxing6.plist",  "animation/hengpaixiaochu/jiguangdian.plist",
    "animation/zhadan/zhaxing1.plist",        "animation/fuliqiu/xingx2.plist",
    "animation/yingyuantuan/guangdian.plist", "animation/xiaoqiujiacheng/jiachengxing10.plist",
};

// Checked by their bytes alone; nothing is played, so a silent headless run can still tell a real
// sound from a placeholder.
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
    // With rowBase R and rows 5, the rows carry the tags R to R + 4.
    int rowBase, rows;
    // The index is shared between a row and its children: row 3 of the goods list holds kBuy + 3,
    // not kBuy. A child with the tag of another row counts as absent.
    std::vector<int> childBases;
};
const RowCase kRows[] = {
    {"NormalStateRoundNode.csb",
     t::levelList::kList,
     t::levelList::kLevelButton,
     39,
     {t::levelList::kLockedMark, t::levelList::kOpenMark}},
    {"ShopDiamondsNode.csb",
     0,
     t::shopDiamonds::kRow,
     5,
     {t::shopDiamonds::kIcon, t::shopDiamonds::kAmount, t::shopDiamonds::kPriceIcon,
      t::shopDiamonds::kPrice, t::shopDiamonds::kBuy}},
    {"ShopGoodsNode.csb",
     0,
     t::shopGoods::kRow,
     4,
     {t::shopGoods::kIcon, t::shopGoods::kAmount, t::shopGoods::kName, t::shopGoods::kPriceIcon,
      t::shopGoods::kPrice, t::shopGoods::kBuy}},
    {"ShopGoldNode.csb",
     0,
     t::shopGold::kRow,
     5,
     {t::shopGold::kAmount, t::shopGold::kPrice, t::shopGold::kBuy}},
};

// Shared by all tests of this file; gtest builds a new fixture for each test, so the loading is
// run again every time.
class ResourcesTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Has to follow the base set-up, which prepares the headless environment. The armature and
        // bubble tests look names up without loading anything themselves.
        LoginScene::loading();
    }
    // Log lines other than the note that the headless audio is silent: every one of them is a
    // resource that failed to load.
    std::vector<std::string> problems() const {
        std::vector<std::string> lines;
        for (const auto& line : logLines()) {
            // rfind with position 0 is a prefix test: it yields 0 just when the line begins with
            // the text. A line that has "audio is" further along is kept as a problem.
            if (line.rfind("audio is", 0) != 0) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(ResourcesTest, EveryRegisteredArmatureIsCreatedAndPlaysQuickly) {
    for (const auto& c : kArmatures) {
        SCOPED_TRACE(c.name);
        // The RefPtr holds a reference for one turn of the loop, so the armature outlives the
        // checks and is let go before the next one.
        fw::RefPtr<fw::Armature> armature(fw::Armature::create(c.name));
        ASSERT_NE(armature.get(), nullptr);
        // Fatal on purpose, because movements[0] is read below and needs at least one entry.
        ASSERT_GE(armature->getAnimation()->getMovementCount(), 1);
        // A layer sprite without a frame would draw nothing although the armature itself was
        // created, so each layer is checked separately.
        for (fw::Sprite* layer : armature->getLayerSprites()) {
            EXPECT_NE(layer->getSpriteFrame(), nullptr);
        }
        // The length is read from the armature's data instead of being played, so the test does
        // not depend on the frame rate.
        int duration = armature->getData()["movements"][0]["duration"].get<int>();
        EXPECT_GT(duration, 0);
        // The limit itself passes: "go" may last 70 frames but not 71, and an effect 45 but not
        // 46.
        EXPECT_LE(duration, c.maxFrames);
    }
    // Comparing whole vectors, rather than asking for empty(), makes gtest print the offending log
    // lines when this fails.
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

// Fifteen frames are checked: kinds 1 to 11 and items 100 to 103. Both ranges include their ends,
// so a new kind needs its bound raised here.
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
        // The sizes below are read through this pointer, so a frame that is not in the cache has
        // to end the test here.
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getOriginalSize().width, 60);
        EXPECT_EQ(frame->getOriginalSize().height, 60);
    }
    // The aiming line's picture comes from the cache too, but has no fixed size to keep, so its
    // presence is enough.
    EXPECT_NE(cache->getSpriteFrameByName("pointLine.png"), nullptr);
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ResourcesTest, EveryPictureOfTheLevelAndItsPopupsLoads) {
    for (const char* picture : kPictures) {
        SCOPED_TRACE(picture);
        fw::Texture* texture = fw::TextureCache::getInstance()->addImage(picture);
        ASSERT_NE(texture, nullptr);
        // A texture object alone does not prove that a picture was read; a width above zero shows
        // that it holds pixels.
        EXPECT_GT(texture->getPixelSize().width, 0);
    }
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ResourcesTest, GlyphPicturesHoldOneRowOfWholeCells) {
    for (const auto& c : kGlyphPictures) {
        SCOPED_TRACE(c.picture);
        fw::Texture* texture = fw::TextureCache::getInstance()->addImage(c.picture);
        ASSERT_NE(texture, nullptr);
        // Exact equality matters: with cells cut at multiples of the cell width, one extra pixel
        // column or a lost glyph would no longer match. The height check rules out a second row in
        // the same way.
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
        // For the Tip layouts, which list no tags, this is the one check on their content; a root
        // alone would otherwise pass.
        EXPECT_FALSE(root->getChildren().empty());
        // Not fatal, so one run reports all absent tags of a layout instead of stopping at the
        // first.
        for (int tag : c.tags) EXPECT_NE(root->getChildByTag(tag), nullptr) << "tag " << tag;
        // drawing loads the fonts of the texts
        fw::Scene* scene = fw::Scene::create();
        // The layout becomes a child of a new scene for each case, so it is drawn alone and not on
        // top of the previous one.
        scene->addChild(root);
        runScene(scene);
    }
    // Has to come after the scenes have run: a font that cannot be loaded shows up in the log no
    // sooner than its text is drawn.
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ResourcesTest, RowsOfTheLevelListAndTheShopHoldTheirTaggedWidgets) {
    for (const auto& c : kRows) {
        SCOPED_TRACE(c.file);
        fw::RefPtr<fw::Node> root(fw::ui::LayoutLoader::createNode(c.file));
        ASSERT_NE(root.get(), nullptr);
        // Shop lists have their rows directly under the root, while the level list keeps them
        // inside its scroll view. That is why the lookup starts from a container and not from the
        // root.
        fw::Node* container = c.container ? root->getChildByTag(c.container) : root.get();
        ASSERT_NE(container, nullptr);
        for (int i = 0; i < c.rows; ++i) {
            // For the level list i runs from 0 to 38, and each of the 39 buttons must hold its own
            // locked mark and open mark, 78 lookups in all.
            fw::Node* row = container->getChildByTag(c.rowBase + i);
            // Fatal, since the children are looked up through this row.
            ASSERT_NE(row, nullptr) << "row " << c.rowBase + i;
            for (int base : c.childBases)
                EXPECT_NE(row->getChildByTag(base + i), nullptr) << "tag " << base + i;
        }
    }
    // the level list scrolls; the pre-level popup's best score and tip text are where looked for
    EXPECT_NE(dynamic_cast<fw::ui::ScrollView*>(
                  fw::ui::LayoutLoader::createNode("NormalStateRoundNode.csb")
                      ->getChildByTag(t::levelList::kList)),
              nullptr);
    fw::Node* select = fw::ui::LayoutLoader::createNode("NormalStateSelectItemNode.csb");
    // This label is found by its name and not by a tag, so renaming it in the layout breaks the
    // lookup even if its tag stays.
    EXPECT_NE(select->getChildByName("Text_RecordNum"), nullptr);
    // The tip text sits one level deeper, inside the tip node, so it takes two lookups; a search
    // among the root's children would not reach it.
    EXPECT_NE(select->getChildByTag(t::preLevel::kTip)->getChildByTag(t::preLevel::kTipText),
              nullptr);
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The lobby's screens press buttons, show texts and hide or show widgets by these tags.
TEST_F(ResourcesTest, LobbyMenuWidgetsAreOfTheKindsTheirScreensUse) {
    // A dynamic_cast of null gives null, so an absent node counts as "not a button" and fails the
    // expectation instead of crashing.
    auto isButton = [](fw::Node* node) { return dynamic_cast<fw::ui::Button*>(node) != nullptr; };
    fw::Node* menu = fw::ui::LayoutLoader::createNode("MenuNode.csb");
    for (int tag : {t::menu::kBack, t::menu::kNormalMode, t::menu::kTimedMode, t::menu::kLimitMode,
                    t::menu::kShop, t::menu::kGift, t::menu::kBigGift, t::menu::kChest})
        EXPECT_TRUE(isButton(menu->getChildByTag(tag)));
    // The badge may be any kind of widget, since it is just shown or hidden; it need not be a
    // button or a text.
    EXPECT_NE(dynamic_cast<fw::ui::Widget*>(menu->getChildByTag(t::menu::kBadge)), nullptr);

    fw::Node* notice = fw::ui::LayoutLoader::createNode("OpenNewModeTimeState.csb");
    EXPECT_TRUE(isButton(notice->getChildByTag(t::notice::kClose)));
    for (int tag : {t::notice::kText, t::notice::kLine}) {
        auto* text = dynamic_cast<fw::ui::Text*>(notice->getChildByTag(tag));
        ASSERT_NE(text, nullptr);
        // The width is that of the text's box in the layout. A narrower one would leave too little
        // room for the longer messages.
        EXPECT_GE(text->getContentSize().width, 400);  // the refusals use it too
    }

    fw::Node* calendar = fw::ui::LayoutLoader::createNode("SignInNode.csb");
    for (int tag : {t::signIn::kMakeUp, t::signIn::kSign, t::signIn::kClose, t::signIn::kGiftBox,
                    t::signIn::kGiftBox + 1, t::signIn::kGiftBox + 2, t::signIn::kGiftBox + 3})
        EXPECT_TRUE(isButton(calendar->getChildByTag(tag))) << tag;
    // Cells exist for 31 days, the longest month. The day is added to the cell's tag and to its
    // children's tags: day index 30 is the cell kDayCell + 30 with the mark kSignedMark + 30
    // inside.
    for (int day = 0; day < 31; ++day) {
        fw::Node* cell = calendar->getChildByTag(t::signIn::kDayCell + day);
        ASSERT_NE(cell, nullptr) << day;
        EXPECT_NE(cell->getChildByTag(t::signIn::kSignedMark + day), nullptr) << day;
        EXPECT_NE(dynamic_cast<fw::ui::Text*>(cell->getChildByTag(t::signIn::kDayDate + day)),
                  nullptr)
            << day;
        EXPECT_NE(cell->getChildByTag(t::signIn::kDayOut + day), nullptr) << day;
    }
    // Guards the upper end: a 32nd cell, or another direct child that took the next tag, would run
    // into the range of the days.
    EXPECT_EQ(calendar->getChildByTag(t::signIn::kDayCell + 31), nullptr);
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The chest fills texts, swaps pictures and wires buttons by these tags, some inside the rows.
TEST_F(ResourcesTest, ChestWidgetsAreOfTheKindsTheChestUses) {
    // Any asks just for a node with the tag; the other three also ask for its class. These names
    // are local, so the casts below spell out fw::ui to reach the real widget classes.
    enum Kind { Any, Button, Text, Picture };
    struct Widget {
        int tag;
        Kind kind;
    };
    struct Row {
        const char* file;
        // Otherwise the tag of the row node whose children are searched, which is how one table
        // serves both root widgets and nested ones.
        int row;  // 0: among the root's children
        std::vector<Widget> widgets;
    };
    std::vector<Row> rows = {
        {"PropNode.csb",
         0,
         {{t::chest::kClose, Button},
          {t::chest::kSquadTab, Button},
          {t::chest::kCornucopiaTab, Button},
          {t::chest::kGift, Button}}},
        {"PropEndanUpNode.csb",
         0,
         {{t::chestSquad::kAllUpIcon, Picture},
          {t::chestSquad::kAllUpValue, Text},
          {t::chestSquad::kAllUp, Button}}},
        {"PropCornucopiaUpNode.csb",
         0,
         {{t::chestCornucopia::kAllUpValue, Text},
          {t::chestCornucopia::kAllUpIcon, Picture},
          {t::chestCornucopia::kAllUp, Button},
          {t::chestCornucopia::kLevelUp, Button},
          {t::chestCornucopia::kPrice, Text},
          {t::chestCornucopia::kPriceIcon, Picture},
          {t::chestCornucopia::kLevel, Text}}},
    };
    namespace squad = t::chestSquad;
    // Adds the four squad rows. Each has six widgets whose tags move with the row, so row 2 holds
    // kLevel + 2 and kPrice + 2.
    for (int i = 0; i < 4; ++i)
        rows.push_back({"PropEndanUpNode.csb",
                        squad::kRow + i,
                        {{squad::kSpot + i, Any},
                         {squad::kLevel + i, Text},
                         {squad::kScore + i, Text},
                         {squad::kPriceIcon + i, Picture},
                         {squad::kPrice + i, Text},
                         {squad::kLevelUp + i, Button}}});
    namespace cornucopia = t::chestCornucopia;
    // Adds the five cornucopia slots, each with a value and a gain. Together with the three root
    // entries and the four squad rows this makes twelve entries to check.
    for (int s = 0; s < 5; ++s)
        rows.push_back({"PropCornucopiaUpNode.csb",
                        cornucopia::kSlot + s,
                        {{cornucopia::kSlotValue + s, Text}, {cornucopia::kSlotGain + s, Text}}});

    for (const Row& row : rows) {
        fw::Node* parent = fw::ui::LayoutLoader::createNode(row.file);
        // The parent moves down to the row before the null check, so the ASSERT below covers a row
        // that is not in the layout as well as a layout that did not load.
        if (row.row) parent = parent->getChildByTag(row.row);
        ASSERT_NE(parent, nullptr) << row.file << " " << row.row;
        for (const Widget& w : row.widgets) {
            SCOPED_TRACE(std::string(row.file) + " tag " + std::to_string(w.tag));
            fw::Node* node = parent->getChildByTag(w.tag);
            ASSERT_NE(node, nullptr);
            // The casts accept derived classes too. An entry whose kind does not fit its node
            // falls through all the alternatives and gives false.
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
        // A particle system can be created from its plist while its picture is not found, so the
        // texture is checked separately.
        EXPECT_NE(system->getTexture(), nullptr);
    }
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The frames of the screens that show the balance bar stand under it, and their buttons stand
// inside their panels, clear of the screen below (the menu's own buttons and labels).
TEST_F(ResourcesTest, LobbyFramesStandUnderTheBalanceBarWithTheirButtonsInTheirPanels) {
    // Bounding boxes are given in the parent's coordinates, so both corners are converted through
    // the parent. The node must therefore have one: the lambda is used on nodes below a root,
    // never on the root itself.
    auto worldBox = [](const fw::Node* node) {
        const fw::Rect box = node->getBoundingBox();
        const fw::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        const fw::Vec2 high =
            node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        // The size comes from the converted corners and not from the box, so scaling by the
        // ancestors is included.
        return fw::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    // Every node under `root` in draw order but the veil.
    std::function<void(fw::Node*, const std::function<void(fw::Node*)>&)> forEach =
        [&forEach](fw::Node* root, const std::function<void(fw::Node*)>& visit) {
            for (fw::Node* child : root->getChildren()) {
                // The continue comes before the visit and the recursion, so the veil's whole
                // subtree is left out along with it.
                if (child->getName() == "veil") continue;
                // The parent is visited before its children, so a visitor that returns early for a
                // node does not stop the walk from reaching what is below it.
                visit(child);
                forEach(child, visit);
            }
        };
    auto pictureNamed = [&forEach](fw::Node* root, const std::string& picture) {
        fw::Node* found = nullptr;
        forEach(root, [&](fw::Node* node) {
            auto* sprite = dynamic_cast<fw::Sprite*>(node);
            // The test of found keeps the first match in draw order; the walk itself still runs to
            // the end. Without a match the result is null, which the callers assert on.
            if (!found && sprite && sprite->getPictureName() == picture) found = node;
        });
        return found;
    };

    fw::RefPtr<fw::Node> top(fw::ui::LayoutLoader::createNode("StateTopInforNoe.csb"));
    fw::Node* bar = pictureNamed(top.get(), "Image/Levels/top_bar.png");
    ASSERT_NE(bar, nullptr);
    // The y axis points up, so the smallest y of the bar is its lower edge, the height that the
    // frames must not pass.
    const float barBottom = worldBox(bar).getMinY();
    constexpr float kDesignHeight = 1136;

    struct Frame {
        const char* layout;
        const char* panel;  // null: a screen, which has only to keep clear of the bar
    };
    const Frame frames[] = {
        {"MenuNode.csb", nullptr},
        {"ShopNode.csb", "Image/Shop/panel_shop.png"},
        {"ShopDiamondsNode.csb", "Image/Shop/panel_shop.png"},
        {"ShopGoodsNode.csb", "Image/Shop/panel_shop.png"},
        {"ShopGoldNode.csb", "Image/Shop/panel_shop.png"},
        {"PropNode.csb", "Image/PropBox/panel_chest.png"},
        {"PropEndanUpNode.csb", "Image/PropBox/panel_chest.png"},
        {"PropCornucopiaUpNode.csb", "Image/PropBox/panel_chest.png"},
    };
    // The tab layouts are measured against the panel of the frame layout they belong to, so both
    // frames are loaded once, ahead of the loop. Comparing them directly relies on a tab and its
    // frame sharing one origin.
    fw::RefPtr<fw::Node> shopFrame(fw::ui::LayoutLoader::createNode("ShopNode.csb"));
    fw::RefPtr<fw::Node> chestFrame(fw::ui::LayoutLoader::createNode("PropNode.csb"));
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.layout);
        fw::RefPtr<fw::Node> root(fw::ui::LayoutLoader::createNode(f.layout));
        // Stays empty for the menu, which has no panel, and that switches off the button check
        // below.
        std::optional<fw::Rect> panel;
        if (f.panel) {
            // The folder in the panel's path picks the frame: "Image/Shop/panel_shop.png" contains
            // "Shop" and is looked for in ShopNode, the chest's path does not and is looked for in
            // PropNode.
            fw::Node* frame = std::string(f.panel).find("Shop") != std::string::npos
                                  ? shopFrame.get()
                                  : chestFrame.get();
            fw::Node* picture = pictureNamed(frame, f.panel);
            ASSERT_NE(picture, nullptr);
            panel = worldBox(picture);
        }
        forEach(root.get(), [&](fw::Node* node) {
            // Hidden nodes and nodes without a width, such as plain groups, have no picture to
            // measure. The return ends just this visit; their children are still visited.
            if (!node->isVisible() || node->getContentSize().width == 0) return;
            // A scroll view's own box is left out, but the nodes in it are still measured.
            if (dynamic_cast<fw::ui::ScrollView*>(node)) return;
            const fw::Rect box = worldBox(node);
            // A node 1136 or more high fills the design height and has to reach behind the bar, so
            // it is exempt from the limit.
            const bool wholeScreen = box.size.height >= kDesignHeight;  // a background
            if (!wholeScreen) {
                EXPECT_LE(box.getMaxY(), barBottom) << "tag " << node->getTag();
            }
            if (panel && dynamic_cast<fw::ui::Button*>(node)) {
                // Compares the lower edges alone; upwards the button is already held by the bar
                // check above. A button that ends level with the panel's edge passes.
                EXPECT_GE(box.getMinY(), panel->getMinY()) << "button " << node->getTag();
            }
        });
    }
}

// A level reads "Lv:1" as the game writes it; its font draws the small letters as capitals.
TEST_F(ResourcesTest, TheCapitalsFontDrawsSmallLettersAsCapitals) {
    // Measures a label at one fixed font and size, so two widths can differ through their letters
    // alone.
    auto width = [](const char* text) {
        fw::RefPtr<fw::ui::Text> label(fw::ui::Text::create(text, "Font/Quicksand-Caps.ttf", 34));
        return label->getContentSize().width;
    };
    EXPECT_EQ(width("Lv:10"), width("LV:10"));
    EXPECT_EQ(width("score"), width("SCORE"));
    // Without this, the equalities above would also hold for a font that did not load and gave
    // every text a width of zero.
    EXPECT_GT(width("LV:10"), 0);
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ResourcesTest, TextFontsAreShipped) {
    auto* files = fw::Files::getInstance();
    EXPECT_TRUE(files->isFileExist("Font/Quicksand-Bold.ttf"));
    // the Chinese fallback is a subset: a few kilobytes, not the whole face
    std::string subset = files->getStringFromFile("Font/wqy-subset.ttf");
    EXPECT_GT(subset.size(), 1000u);
    // Both bounds are exclusive. The lower one rejects an empty or cut file, the upper one a full
    // face shipped by mistake.
    EXPECT_LT(subset.size(), 100000u);
    // Its embedding flags (the OS/2 table's fsType) allow installing it: 0, nothing withheld.
    auto number = [&](size_t at, int bytes) {
        // Font files store numbers with the high byte first, so each step shifts the value by
        // eight bits: the bytes 01 and 02 give 258. Reading stops at the end of the data, so a
        // short file gives a small number instead of an access out of range.
        unsigned value = 0;
        for (int i = 0; i < bytes && at + i < subset.size(); ++i)
            value = value << 8 | static_cast<unsigned char>(subset[at + i]);
        return value;
    };
    // The table count is the two-byte number at offset 4 of the font header. For an empty file it
    // is 0, and the loop below does not run.
    const unsigned tables = number(4, 2);
    // An optional keeps "no OS/2 table" apart from "flags are 0": if the table is not found, the
    // comparison with 0 at the end fails.
    std::optional<unsigned> fsType;
    for (unsigned i = 0; i < tables; ++i) {
        // The header takes 12 bytes and each table record 16, so the third record (i = 2) starts
        // at 12 + 32 = 44.
        const size_t record = 12 + 16 * i;
        // Two steps: the four bytes at record + 8 give the table's position in the file, and
        // fsType is the two-byte field 8 bytes into that table.
        if (subset.compare(record, 4, "OS/2") == 0) fsType = number(number(record + 8, 4) + 8, 2);
    }
    EXPECT_EQ(fsType, 0u);
}

TEST_F(ResourcesTest, SoundsAreRealMp3Files) {
    for (const char* sound : kSounds) {
        SCOPED_TRACE(sound);
        std::string data = fw::Files::getInstance()->getStringFromFile(sound);
        // Fatal, because the first two bytes are read next.
        ASSERT_GT(data.size(), 1000u);
        // an MPEG audio frame starts with eleven set sync bits
        auto first = static_cast<unsigned char>(data[0]);
        // The cast is needed where plain char is signed: there the byte 0xFF would be -1 and never
        // equal 0xFF.
        auto second = static_cast<unsigned char>(data[1]);
        // A file may open with an ID3 tag instead of a frame. Otherwise the sync is the whole
        // first byte plus the top three bits of the second, 8 + 3 = 11; a second byte of 0xFB
        // passes, as 0xFB & 0xE0 is 0xE0.
        EXPECT_TRUE(data.rfind("ID3", 0) == 0 || (first == 0xFF && (second & 0xE0) == 0xE0));
    }
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

}  // namespace
