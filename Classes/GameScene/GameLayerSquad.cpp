// The cheer squad: up to four members standing in the bonus stage as round bumpers. Clearing
// shots bring the next one in, failed shots send the last one away, and every bubble leaving a
// member after touching it scores, more for each member the bubble has already bounced off.
#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameObjCreate.h"
#include "GameScene/StageRules.h"

#include "anim/Armature.h"

#include <algorithm>

namespace {

bool isMemberTag(int tag) {
    return tag >= GameLayer::kFirstSquadMemberTag &&
           tag < GameLayer::kFirstSquadMemberTag + kSquadMembers;
}

// Plays an armature's first movement once from its first pose.
void playOnce(fw::Armature* armature) {
    armature->getAnimation()->playWithIndex(0, 0, 0);
}

}  // namespace

int GameLayer::getNowOuendanIndex() {
    for (int i = 0; i < kSquadMembers; ++i)
        if (!squadPresent[static_cast<size_t>(i)]) return i;
    return kNoFreeSquadPlace;
}

void GameLayer::joinNextOuendan() {
    const int place = getNowOuendanIndex();
    if (place == kNoFreeSquadPlace) return;
    squadPresent[static_cast<size_t>(place)] = true;
    makeOuendanBody(place);
}

void GameLayer::makeOuendanBody(int index) {
    const fw::Vec2 place = GameManager::getInstance()->addCoinPos.at(static_cast<size_t>(index));

    // Without its animation the member still stands and scores, as an invisible node.
    fw::Armature* armature = fw::Armature::create(kSquadArmatures[index]);
    fw::Node* member = armature ? armature : fw::Node::create();
    member->setTag(GameLayer::kFirstSquadMemberTag + index);
    member->setPosition(place);
    if (armature) playOnce(armature);
    addChild(member, 0);

    if (fw::Armature* cheer = fw::Armature::create("yingyuantuan")) {
        playOnce(cheer);
        cheer->getAnimation()->setMovementEventCallFunc(
            [this](fw::Armature* a, fw::MovementEventType type, const std::string& movement) {
                movementCallback(a, type, movement);
            });
        cheer->setPosition(place);
        addChild(cheer, 0);
    }

    b2Body* body = GameObjCreate::createMyBody(world, place, b2_staticBody, true);
    attachNode(body, member);
}

void GameLayer::removeOuendanBody(int index) {
    index = std::clamp(index, 0, kSquadMembers - 1);
    squadPresent[static_cast<size_t>(index)] = false;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        fw::Node* node = nodeOf(body);
        if (!node || node->getTag() != GameLayer::kFirstSquadMemberTag + index) continue;
        removeList.push_back(node);
        // A bubble resting on the member is told here, and still scores.
        world->DestroyBody(body);
        return;
    }
}

void GameLayer::EndContact(b2Contact* contact) {
    fw::Node* first = nodeOf(contact->GetFixtureA()->GetBody());
    fw::Node* second = nodeOf(contact->GetFixtureB()->GetBody());
    if (!first || !second) return;
    if (second->getTag() == kBubbleTag && isMemberTag(first->getTag())) std::swap(first, second);
    if (first->getTag() != kBubbleTag || !isMemberTag(second->getTag())) return;
    auto* bubble = static_cast<Bubble*>(first);
    fw::Node* member = second;

    const int touches = bubble->getTouchCount();
    const int memberLevel =
        progress().memberLevel(member->getTag() - GameLayer::kFirstSquadMemberTag);
    GameManager* config = GameManager::getInstance();
    const int score =
        addScore(stage::squadContactScore(config->ouendanScoreTable, memberLevel, touches));
    makeScoreUpFadeIn(bubble->getPosition(), score, "Font/yxjm-zzzzzzz.png", 30, 43);
    bubble->setTouchCount(touches + 1);
    MusicManager::getInstance()->playEffectByEnum(HitEffect);
    if (auto* armature = dynamic_cast<fw::Armature*>(member)) playOnce(armature);
    bubble->playTouchEnoudanEffect();
}
