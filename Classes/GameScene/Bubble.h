// One bubble of the game: a sprite showing the picture of its kind, plus the flags the board keeps
// on it while one shot is resolved. Board bubbles, the shooter pair and the bubbles falling into
// the bonus stage are all of this class. BubbleType names the kinds.
#pragma once

#include "scene/Sprite.h"

#include <cstdint>
#include <string>

// 0 marks an empty cell; 1..10 are the colours, 11 the lucky bubble, 12..15 the item bubbles.
enum BubbleType : int32_t {
    Empty = 0,
    Color1 = 1,
    Color2,
    Color3,
    Color4,
    Color5,
    Color6,
    Color7,
    Color8,
    Color9,
    Color10,
    Lucky = 11,
    Bomb = 12,
    CleanRow = 13,
    SameColor = 14,
    Rocket = 15,
};

class Bubble : public fw::Sprite {
public:
    // Autoreleased; whoever adds it to a parent keeps it alive. Null only when the node
    // initialisation fails.
    static Bubble* createBubble(BubbleType type);
    // The sprite-sheet frame of a kind; empty outside 1..15.
    static std::string getStringByType(BubbleType type);

    // True whenever the node initialised, even when the frame is missing from the cache.
    bool initWithType(BubbleType type);
    // Adds the looping lucky sparkle; the caller changes the type and the frame.
    void changeBubbleToLucyBubble();
    // The cheer-squad touch sparkle, shown at most once per bubble.
    void playTouchEnoudanEffect();

    virtual BubbleType getType() const { return type; }
    virtual void setType(BubbleType value) { type = value; }
    virtual bool getIsSame() const { return isSame; }
    virtual void setIsSame(bool value) { isSame = value; }
    virtual bool getIsPass() const { return isPass; }
    virtual void setIsPass(bool value) { isPass = value; }
    virtual bool getIsLoseLeft() const { return isLoseLeft; }
    virtual void setIsLoseLeft(bool value) { isLoseLeft = value; }
    virtual bool getIsMove() const { return isMove; }
    virtual void setIsMove(bool value) { isMove = value; }
    virtual int getTouchCount() const { return touchCount; }
    virtual void setTouchCount(int value) { touchCount = value; }

protected:
    Bubble() = default;
    ~Bubble() override = default;

private:
    // Sparkles sit on the centre of the 60 x 60 picture, under one tag so callers can find them.
    void addSparkle(const std::string& armatureName);

    BubbleType type = Empty;
    bool isSame = false;
    bool isPass = false;
    bool isLoseLeft = false;
    bool isMove = false;
    int32_t touchCount = 0;
    bool isEffectPlayed = false;
};
