// The daily sign-in calendar: one cycle from the first day it opens in a calendar month to the
// month's end. A day signed gives 10 diamonds; a missed day can be made up while holding 5
// diamonds (none are spent); four gift boxes open after 2, 7, 15 and 28 signed days. With
// nothing to sign today the layer empties and hides itself at once.
#pragma once

#include "scene/Scene.h"

#include <string>
#include <vector>

// The first day of the cycle that today belongs to: today itself when no cycle was stored (0),
// when the stored one lies in an earlier month (more than 30 days back), or when the clock was
// set back before it. So today is always day 0 to 30 of its cycle.
int signCycleStartFor(int today, int storedStart);

class DailyAttendanceLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Null when initialisation fails.
    static DailyAttendanceLayer* createDailyAttendanceLayer();
    bool initDailyAttendanceLayer();

    void initUI();
    bool isCanSign() const;
    bool isCanSpeedSign() const;
    int getSignDay() const;
    void signIn();
    void speedSignIn();
    void clickGiftButton(int k);
    void allSignClean();
    void closePage();

    fw::Node* rootNode = nullptr;  // child; null once the layer has hidden itself
    int todayIndex = 0;
    std::vector<int> giftDays;

protected:
    DailyAttendanceLayer() = default;

private:
    // The first day of the cycle up to today that is not signed, or -1.
    int firstMissedDay() const;
    // Shows a reward popup beside the calendar, on the layer's parent.
    void showReward(const std::string& id, const std::string& picture, const std::string& amount);
};
