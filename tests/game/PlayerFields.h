// The running player's progress in tests: changed as if the store had held it so (nothing is
// written, nothing announced), and put back as it was once the test ends.
#pragma once

#include "Data/LocalData.h"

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
