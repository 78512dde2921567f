// The game's tests go from screen to screen as the game does: in every test of this binary the
// navigator answers by the game's map of scenes, which the game installs at launch.
#include "App/ScreenMap.h"

#include <gtest/gtest.h>

namespace {

class ScreenMapEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ScreenMap::install(); }
};

[[maybe_unused]] const ::testing::Environment* const installed =
    ::testing::AddGlobalTestEnvironment(new ScreenMapEnvironment);

}  // namespace
