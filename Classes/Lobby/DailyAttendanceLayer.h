// The daily sign-in calendar: one cycle from the first day it opens in a calendar month to the
// month's end, each cell showing its date and the days past the month's end covered. A day signed
// gives 10 diamonds; a missed day before today can be made up while holding 5 diamonds (none are
// spent); four gift boxes open after 2, 7, 15 and 28 signed days. With nothing to sign today the
// layer empties and hides itself at once. The rules are the player's progress's; the calendar shows
// them and asks.
#pragma once

#include "Data/Rewards.h"

#include "scene/Scene.h"

#include <vector>

class DailyAttendanceLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Null when initialisation fails.
    static DailyAttendanceLayer* createDailyAttendanceLayer();
    // Draws the calendar's layout ahead (popup::drawAhead), for a calendar that opens soon.
    static void drawAhead();
    bool initDailyAttendanceLayer();

    void initUI();
    bool isCanSign() const;
    bool isCanSpeedSign() const;
    int getSignDay() const;
    void signIn();
    void speedSignIn();
    void clickGiftButton(int k);
    void closePage();

    fw::Node* rootNode = nullptr;  // child; null once the layer has hidden itself
    // Today's entry of the cycle; -1 while the clock reads a day before it.
    int todayIndex = 0;
    std::vector<int> giftDays;

protected:
    DailyAttendanceLayer() = default;

private:
    // Shows a reward popup beside the calendar, on the layer's parent.
    void showReward(const Reward& granted);
    void showHints();

    int today = 0;  // the day number the calendar opened on
};
