// The daily sign-in calendar of the month, with its four gift boxes; hides itself when there is
// nothing to sign.
#pragma once

#include "scene/Scene.h"

class DailyAttendanceLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Null when initialisation fails.
    static DailyAttendanceLayer* createDailyAttendanceLayer();
    bool initDailyAttendanceLayer();

protected:
    DailyAttendanceLayer() = default;
};
