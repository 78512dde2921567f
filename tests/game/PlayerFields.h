// The running player's progress in tests: changed as if the store had held it so (nothing is
// written, nothing announced), put back as it was once the test ends, and the day it is played
// on.
#pragma once

#include "Data/LocalData.h"
#include "Data/TimeUtil.h"

#include <ctime>
#include <functional>

namespace playertest {

inline void setState(const std::function<void(ProgressState&)>& change) {
    ProgressState state = LocalData::getInstance()->progress().state();
    change(state);
    LocalData::getInstance()->progress().load(state);
}

inline void setFields(const std::function<void(SaveFields&)>& change) {
    setState([&change](ProgressState& state) { change(state.record); });
}

// The game's clock at noon of a local date (month 1 to 12), until TimeUtil::setClock(nullptr).
inline void setClockToNoonOf(int year, int month, int day) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    const std::time_t noon = std::mktime(&date);
    TimeUtil::setClock([noon] { return noon; });
}

// A sign-in cycle that began on a local date (month 1 to 12), as if the calendar had opened then.
inline void startSignCycleOn(int year, int month, int day) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    setState([&date](ProgressState& state) { state.signCycleStart = dayNumberOf(date); });
}

// Holds the progress as it stands and loads it back when it goes.
class KeptProgress {
public:
    KeptProgress() : kept_(LocalData::getInstance()->progress().state()) {}
    ~KeptProgress() { LocalData::getInstance()->progress().load(kept_); }
    KeptProgress(const KeptProgress&) = delete;
    KeptProgress& operator=(const KeptProgress&) = delete;

private:
    ProgressState kept_;
};

}  // namespace playertest
