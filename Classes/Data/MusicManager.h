// The one place that plays sound: background tracks and effects by enumerator, mapped to files
// under "music/" and handed to the framework's audio player, and the game's single sound switch
// (not stored: every run starts with sound on).
#pragma once

enum BackGroundMusic {
    MenuMusic = 0,
    BattleMusic = 1,
};

enum EffectMusic {
    BonusEffect = 0,
    WinEffect = 1,
    LoseEffect = 2,
    HitEffect = 3,
    ClearEffect = 4,
    CheerEffect = 5,
    GoEffect = 6,
    ButtonEffect = 7,
};

class MusicManager {
public:
    // Created (and init() run) on the first call; never destroyed.
    static MusicManager* getInstance();
    void init();

    // Replaces the background track, looping; nothing while sound is off.
    void playMusicByEnum(BackGroundMusic track);
    // Plays an effect once; nothing while sound is off.
    void playEffectByEnum(EffectMusic effect);
    // Flips the switch and pauses or resumes what is playing.
    void changeMusicState();
    bool getIsPlayMenuSceneMusic() const { return isPlayMenuSceneMusic; }

    // Sound on. The title's sound buttons set it directly before changeMusicState().
    bool musicState = true;
    // The menu track is the background track last started.
    bool isPlayMenuSceneMusic = false;

private:
    MusicManager() = default;
};

// The click every button of every screen makes; nothing while sound is off.
void playButtonEffect();
