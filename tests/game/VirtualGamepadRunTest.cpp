// Level 0 won with a gamepad plugged in: SDL's virtual joystick, opened by the window backend on
// SDL's dummy video driver as a pad is when it is plugged in, pressed frame by frame as the pad
// script that the host plays headless (the touch script's shots aimed with the d-pad and the
// stick). Both runs must end on the very same level.
#include "Data/RandomStream.h"
#include "GameScene/GameScene.h"
#include "GameScene/GameWinLayer.h"
#include "HeadlessTest.h"
#include "HostRun.h"
#include "KeyScripts.h"
#include "LevelFixture.h"

#include "input/Keys.h"
#include "platform/Dump.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "scene/Engine.h"
#include "storage/Files.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class VirtualGamepadRunTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The key test's level 1, read first as the host reads its --res-dir.
        fw::Files* files = fw::Files::getInstance();
        searchPaths = files->getSearchPaths();
        files->addSearchPath(fwtest::keyTestLevel().string(), true);
        config->initManager();
        if (!fs::exists(fwtest::builtHost()))
            GTEST_SKIP() << "the host " << fwtest::builtHost() << " is not built";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // The dummy window never has the focus, which SDL otherwise asks of pad events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        auto window = std::make_unique<fw::SdlBackend>();
        if (!window->open("Dorvanteel", {640, 1136}, {640, 1136}))
            GTEST_SKIP() << "no SDL window on the dummy driver";
        fw::Engine::getInstance()->setBackend(std::move(window));
    }
    void TearDown() override {
        fw::Files::getInstance()->setSearchPaths(searchPaths);
        if (pad) SDL_JoystickClose(pad);
        if (padIndex >= 0) SDL_JoystickDetachVirtual(padIndex);
        LevelFixture::TearDown();
        fw::Engine::getInstance()->setBackend(std::make_unique<fw::HeadlessBackend>());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // The level the host ends the script on, headless.
    nlohmann::json playedByTheHost(const std::string& script) {
        const fs::path folder = dataDir();
        const fwtest::HostRun host =
            fwtest::playOnHost(script, folder / "pad.txt", folder / "store",
                               "--level 0 --res-dir '" + fwtest::keyTestLevel().string() + "'");
        EXPECT_EQ(host.status, 0) << host.command;
        std::ifstream dump(folder / "end.json");
        return nlohmann::json::parse(dump, nullptr, false);
    }

    // One frame as the host runs it: the window's events, then the logic step and the draw.
    void frame() {
        fw::Engine* engine = fw::Engine::getInstance();
        engine->getBackend()->pollEvents();
        engine->mainLoop();
    }

    // Presses the virtual pad as the script's pad and stick commands say, and lets its waits
    // pass as frames.
    void playOnThePad(const std::string& script) {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string command, first, second;
            words >> command >> first >> second;
            if (command == "wait") {
                for (int i = std::atoi(first.c_str()); i > 0; --i) frame();
            } else if (command == "pad") {
                SDL_JoystickSetVirtualButton(pad, buttonOf(second), first == "DOWN");
            } else if (command == "stick") {
                SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, axisOf(first));
                SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -axisOf(second));
            }
        }
    }
    static int buttonOf(const std::string& name) {
        const std::pair<const char*, SDL_GameControllerButton> buttons[] = {
            {"A", SDL_CONTROLLER_BUTTON_A},
            {"B", SDL_CONTROLLER_BUTTON_B},
            {"X", SDL_CONTROLLER_BUTTON_X},
            {"UP", SDL_CONTROLLER_BUTTON_DPAD_UP},
            {"DOWN", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
            {"LEFT", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
            {"RIGHT", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        };
        for (const auto& [button, sdl] : buttons)
            if (name == button) return sdl;
        ADD_FAILURE() << "no virtual button for " << name;
        return SDL_CONTROLLER_BUTTON_INVALID;
    }
    static int16_t axisOf(const std::string& value) {
        return static_cast<int16_t>(std::atof(value.c_str()) * 32767);
    }

    std::vector<std::string> searchPaths;
    int padIndex = -1;
    SDL_Joystick* pad = nullptr;
};

TEST_F(VirtualGamepadRunTest, APadPluggedInWinsLevelZeroAsThePadScriptDoes) {
    const std::string touches = fwtest::readText(fwtest::keyTestLevel() / "win-level0.txt");
    const std::string script = fwtest::keyScriptFor(touches, fwtest::KeyDevice::Gamepad);
    const nlohmann::json byTheHost = playedByTheHost(script);
    ASSERT_FALSE(byTheHost.is_discarded());

    padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(padIndex, 0) << SDL_GetError();
    pad = SDL_JoystickOpen(padIndex);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    fw::Engine::getInstance()->getBackend()->pollEvents();
    ASSERT_EQ(countLogLines("gamepads: Virtual Controller connected"), 1);

    restartRandomStream();
    fw::Engine::getInstance()->replaceScene(GameScene::createGameScene(0));
    playOnThePad(script);
    const nlohmann::json byThePad = fw::Dump::capture();
    EXPECT_EQ(childrenOf<GameWinLayer>(runningScene()).size(), 1u);
    EXPECT_EQ(byThePad["level"], byTheHost["level"]);
}

}  // namespace
