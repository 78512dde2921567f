#include "Lobby/DailyAttendanceLayer.h"

DailyAttendanceLayer* DailyAttendanceLayer::createDailyAttendanceLayer() {
    auto* layer = new DailyAttendanceLayer();
    if (!layer->initDailyAttendanceLayer()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DailyAttendanceLayer::initDailyAttendanceLayer() {
    return fw::Layer::init();
}
