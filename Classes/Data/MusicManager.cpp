/*
 * Maps track and effect enumerators to file names and passes them to the audio player while the
 * shared sound switch is on. The first getInstance creates the manager and runs init before
 * handing it out.
 */
#include "Data/MusicManager.h"

#include "audio/AudioPlayer.h"

#include <string>

namespace {

const char* trackFile(BackGroundMusic track) {
    return track == MenuMusic ? "dating.mp3" : "zhandou.mp3";
}

const char* effectFile(EffectMusic effect) {
    switch (effect) {
        case BonusEffect:
            return "fuli.mp3";
        case WinEffect:
            return "shengli.mp3";
        case LoseEffect:
            return "shibai.mp3";
        case HitEffect:
            return "pengzhuang1.mp3";
        case ClearEffect:
            return "xiaoqiuxiaochu.mp3";
        case CheerEffect:
            return "yingyuantuan.mp3";
        case GoEffect:
            return "Go.mp3";
        // Shares the return after the switch, which also catches a value outside the enumerators.
        case ButtonEffect:
            break;
    }
    return "anniu.mp3";
}

}  // namespace

MusicManager* MusicManager::getInstance() {
    static MusicManager* instance = nullptr;
    if (!instance) {
        instance = new MusicManager();
        instance->init();
    }
    return instance;
}

void MusicManager::init() {
    musicState = true;
    isPlayMenuSceneMusic = false;
}

void MusicManager::playMusicByEnum(BackGroundMusic track) {
    // Leaving here keeps isPlayMenuSceneMusic on the track last started; a track asked for while
    // sound is off is not remembered.
    if (!musicState) return;
    isPlayMenuSceneMusic = track == MenuMusic;
    fw::AudioPlayer::getInstance()->playBackgroundMusic(
        std::string("music/music/") + trackFile(track), true);
}

void MusicManager::playEffectByEnum(EffectMusic effect) {
    if (!musicState) return;
    fw::AudioPlayer::getInstance()->playEffect(std::string("music/effect/") + effectFile(effect),
                                               false, 1.0f, 0.0f, 1.0f);
}

void MusicManager::changeMusicState() {
    // Flipped first, so the branch acts on the new value: a caller that sets musicState to false
    // beforehand ends with sound on and resumed.
    musicState = !musicState;
    fw::AudioPlayer* player = fw::AudioPlayer::getInstance();
    if (musicState) {
        player->resumeAllEffects();
        player->resumeBackgroundMusic();
    } else {
        player->pauseAllEffects();
        player->pauseBackgroundMusic();
    }
}

void playButtonEffect() {
    MusicManager::getInstance()->playEffectByEnum(ButtonEffect);
}
