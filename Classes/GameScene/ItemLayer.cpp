/*
 * Draws the level's HUD and runs the pages behind its options button. It holds the score and
 * stars: addLabelScore adds points, then brings the bar, the text and the star marks into line
 * using the level's table row. That needs the bar, the label and the three lit stars that
 * initItemLayer creates. From the options page the player reaches the help page, the question
 * about leaving, the shop and the music switch; the first three pages are kept in fields, which
 * are cleared when the page closes.
 */
#include "GameScene/ItemLayer.h"

#include "Data/GameManager.h"
#include "Data/MusicManager.h"
#include "GameScene/FieldGeometry.h"
#include "GameScene/StageRules.h"
#include "Popups/GiftLayer.h"
#include "Popups/Navigator.h"
#include "Popups/PopupLayout.h"
#include "Popups/ShopLayer.h"

#include "base/Numbers.h"
#include "scene/Engine.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/LoadingBar.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kBackToMenuTag = 221;
constexpr int kShopTag = 222;
constexpr int kCloseTag = 219;
constexpr int kHelpTag = 225;
constexpr int kMusicTag = 224;
constexpr int kHelpCloseTags[] = {226, 423};
constexpr int kLeaveTag = 241;
constexpr int kStayTags[] = {242, 243};
// The gift pack offered over the options page.
constexpr int kOptionsGiftSlot = 14;
constexpr int kOptionsGiftZ = 1000;

// Star marks closer than a star's width would overlap: the earlier one moves left to keep
// this gap (the third, at the bar's end, stays).
constexpr float kStarMarkGap = 44;

// A page's close button: the button sound, and the page goes.
void takeDown(fw::Node*& page) {
    // Takes the field by reference so that it is nulled along with the removal. A second close
    // then finds null and only plays the sound.
    playButtonEffect();
    if (page) page->removeFromParent();
    page = nullptr;
}

fw::Sprite* sideFrame(fw::Vec2 position, bool mirrored) {
    fw::Sprite* frame = fw::Sprite::create("GameScene/wzqqqqqq.png");
    frame->setAnchorPoint(fw::Vec2(0, 0.5f));
    frame->setPosition(position);
    frame->setMirroredX(mirrored);
    return frame;
}

}  // namespace

ItemLayer::~ItemLayer() = default;

ItemLayer* ItemLayer::createItemLayer(int level) {
    auto* layer = new ItemLayer();
    return fw::autoreleasedOrNull(layer, layer->initItemLayer(level));
}

bool ItemLayer::initItemLayer(int levelNumber) {
    if (!fw::Layer::init()) return false;
    score = 0;
    stars = 0;
    const float width = fw::Engine::getInstance()->getWinSize().width;
    addChild(sideFrame({0, 270}, false));
    addChild(sideFrame({0, 798}, false));
    addChild(sideFrame({width, 798}, true));
    addChild(sideFrame({width, 270}, true));

    fw::Sprite* top = fw::Sprite::create("GameScene/yxjm-shang-dikuang.png");
    top->setScale(0.89f);
    top->setPosition(319, 1067);
    addChild(top);

    scoreLabel = fw::LabelAtlas::create("", "Font/yxjm-zzzzzzz.png", 30, 43, '0');
    scoreLabel->setScale(0.7f);
    scoreLabel->setAnchorPoint(fw::Vec2(0.5f, 0.5f));
    scoreLabel->setPosition(99, 1085);
    addChild(scoreLabel);
    // The first score reads as every later one does.
    showScore();

    progressBar = fw::ui::LoadingBar::create("GameScene/yxjm-shang-jdt.png", 0);
    progressBar->setAnchorPoint(fw::Vec2(0, 0.5f));
    progressBar->setScale(field::kArtScale);
    progressBar->setPosition(202, 1085);
    addChild(progressBar);

    // Must be set before levelRow() is used, since that looks the row up by this field.
    level = levelNumber;
    const double full = cellNumber(levelRow(), "ScorePct3");
    // Each mark is a percentage of the third star's score: thresholds of 2000, 5000 and 10000 give
    // 20, 50 and 100.
    const double marks[3] = {cellNumber(levelRow(), "ScorePct1") / full * 100,
                             cellNumber(levelRow(), "ScorePct2") / full * 100, 100};
    float markX[3];
    // Maps 0 to 100 percent onto x from 200 to 520, so marks of 20, 50 and 100 stand at 264, 360
    // and 520.
    for (int i = 0; i < 3; ++i) markX[i] = static_cast<float>(marks[i] * 320 / 100 + 200);
    // Goes from right to left because each limit depends on the mark already settled to its right.
    // Marks of 90 and 95 percent start at 488 and 504; the second moves to 520 − 44 = 476, then
    // the first to 476 − 44 = 432.
    for (int i = 1; i >= 0; --i) markX[i] = std::min(markX[i], markX[i + 1] - kStarMarkGap);
    for (float x : markX) {
        const fw::Vec2 at(x, 1085);
        fw::Sprite* empty = fw::Sprite::create("GameScene/yxjm-shang-xxc.png");
        empty->setPosition(at);
        addChild(empty);
        fw::Sprite* lit = fw::Sprite::create("GameScene/yxjm-shang-xx.png");
        lit->setPosition(at);
        lit->setScale(field::kArtScale);
        lit->setVisible(false);
        addChild(lit);
        // Pushed in star order, so star j's lit mark is starSprites[j - 1], as addLabelScore
        // expects.
        starSprites.push_back(lit);
    }

    auto* options = fw::ui::Button::create("Image/LoginUI/szanniu.png");
    options->setPosition(597, 1086);
    options->setScale(0.6f);
    options->addClickEventListener([this](fw::Ref*) { showOptionLayer(); });
    // The level's way out: Escape or a pad's B opens the options page, as on any page.
    options->setCancel(true);
    addChild(options);
    return true;
}

const CsvRow& ItemLayer::levelRow() const {
    return GameManager::getInstance()->modeSetSingleTable.at(level);
}

// The stars are counted afresh from the whole score on each call, so a star passed earlier is not
// counted twice, and one large gain can light several at once. The addition saturates, so a huge
// score stays at the int limit instead of wrapping round.
void ItemLayer::addLabelScore(int points) {
    stars = 0;
    score = fw::saturatingAdd(score, points);
    const double full = cellNumber(levelRow(), "ScorePct3");
    // As full is a double the division keeps its fraction: 2500 of 10000 gives 25. A third-star
    // score of zero or less shows a full bar and avoids dividing by zero.
    double percent = full > 0 ? score / full * 100 : 100;
    if (percent >= 100) percent = 100;
    progressBar->setPercent(static_cast<float>(percent));

    showScore();

    for (int j = 1; j <= 3; ++j) {
        if (stage::thresholdPassed(levelRow(), j, score)) {
            ++stars;
            starSprites[j - 1]->setVisible(true);
        }
    }
}

void ItemLayer::showScore() {
    // Room to spare: the longest text, "score:-2147483648", takes 18 bytes with its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "score:%d", score);
    scoreLabel->setString(text);
}

// createModalPage returns the page to add and hands back, through root, the layout in which the
// tags are looked up. The page is the part to keep, since closing removes it whole.
void ItemLayer::showOptionLayer() {
    playButtonEffect();
    fw::Node* root = nullptr;
    optionsPage = popup::createModalPage("NormalStateSetupNode.csb", &root);
    addChild(optionsPage);
    popup::onClick(root, kBackToMenuTag, [this] { askToLeave(); });
    popup::onClick(root, kShopTag, [this] { gotoShop(); });
    popup::onClose(root, kCloseTag, [this] { closePage(); });
    popup::onClick(root, kHelpTag, [this] { showHelp(); });
    // The button is looked up at each press. If the tag is missing or belongs to another kind of
    // widget the cast gives null, which clickMusicButton accepts.
    popup::onClick(root, kMusicTag, [this, root] {
        clickMusicButton(dynamic_cast<fw::ui::Button*>(root->getChildByTag(kMusicTag)));
    });
    // The pack is a child of this layer, not of the page, so closePage does not remove it.
    if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kOptionsGiftSlot))
        addChild(pack, kOptionsGiftZ);
}

// The state is switched first, so the picture is chosen from the new one. With a null button the
// music still changes and only the picture is skipped.
void ItemLayer::clickMusicButton(fw::ui::Button* button) {
    MusicManager* music = MusicManager::getInstance();
    music->changeMusicState();
    if (button)
        button->loadTextureNormal(music->musicState ? "GameScene/an-sy1.png"
                                                    : "GameScene/an-sy2.png");
    playButtonEffect();
}

// The shop is added to this layer while the options page stays in place, so it is still there
// afterwards. If no shop can be made, nothing opens.
void ItemLayer::gotoShop() {
    playButtonEffect();
    if (ShopLayer* shop = ShopLayer::createShopLayer(kDiamondsTab)) addChild(shop);
}

void ItemLayer::showHelp() {
    playButtonEffect();
    fw::Node* root = nullptr;
    helpPage = popup::createModalPage("NormalStateHelpNode.csb", &root);
    addChild(helpPage);
    // Either of the two tags closes the page in the same way.
    for (int tag : kHelpCloseTags) popup::onClose(root, tag, [this] { helpExit(); });
}

void ItemLayer::helpExit() {
    takeDown(helpPage);
}

// The question is added without closing the options page, so choosing to stay leads back to that
// page rather than straight to the board.
void ItemLayer::askToLeave() {
    playButtonEffect();
    fw::Node* root = nullptr;
    leavePage = popup::createModalPage("LeaveLevelNode.csb", &root);
    addChild(leavePage);
    popup::onClick(root, kLeaveTag, [this] { goBackMenuScene(); });
    for (int tag : kStayTags) popup::onClose(root, tag, [this] { stayInLevel(); });
}

// No result popup is made on this way out, so GameWinLayer::changeData does not run and the score
// reached is not saved by it.
void ItemLayer::goBackMenuScene() {
    playButtonEffect();
    Navigator::goTo(Destination::LevelList);
}

void ItemLayer::stayInLevel() {
    takeDown(leavePage);
}

// Removes the options page alone; the help and leave pages have their own fields and their own
// closers.
void ItemLayer::closePage() {
    takeDown(optionsPage);
}
