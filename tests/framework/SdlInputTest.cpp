// The window backend's keyboard and gamepads, on SDL's dummy video driver with a virtual
// joystick as the pad: keys the game knows and the pad's buttons arrive as presses, its left
// stick as the stick (y up), a pad plugged in is opened and one pulled out lets go of what it
// held.
#include "HeadlessTest.h"

#include "input/EventDispatcher.h"
#include "input/KeyListener.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using fw::Key;

class SdlInputTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // The dummy window never has the focus, which SDL otherwise asks of pad events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        backend = std::make_unique<fw::SdlBackend>();
        if (!backend->open("keys", {64, 64}, {640, 1136}))
            GTEST_SKIP() << "no SDL window on the dummy driver";
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (padIndex >= 0) SDL_JoystickDetachVirtual(padIndex);
        backend.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK);
        HeadlessTest::TearDown();
    }

    void pushKey(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = code;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }
    void plugInPad() {
        padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                             SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(padIndex, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(padIndex);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        backend->pollEvents();
    }
    bool held(Key key) const { return fw::EventDispatcher::getInstance()->isKeyDown(key); }
    fw::Vec2 stick() const { return fw::EventDispatcher::getInstance()->getStick(); }

    std::unique_ptr<fw::SdlBackend> backend;
    int padIndex = -1;
    SDL_Joystick* pad = nullptr;
};

TEST_F(SdlInputTest, KeysTheGameKnowsArePressedAndTheirRepeatsAreNot) {
    int presses = 0;
    fw::KeyListener* listener = fw::KeyListener::create();
    listener->onKeyPressed = [&presses](Key) { return ++presses > 0; };
    fw::EventDispatcher::getInstance()->addEventListenerWithFixedPriority(listener, 1);

    pushKey(SDLK_LEFT, true);
    pushKey(SDLK_LEFT, true, true);
    pushKey(SDLK_KP_ENTER, true);
    pushKey(SDLK_q, true);
    backend->pollEvents();
    EXPECT_TRUE(held(Key::Left));
    EXPECT_TRUE(held(Key::Enter));
    EXPECT_EQ(presses, 2);
    pushKey(SDLK_LEFT, false);
    backend->pollEvents();
    EXPECT_FALSE(held(Key::Left));
}

TEST_F(SdlInputTest, APadPluggedInPressesItsButtonsAndTurnsItsStickUntilItIsPulledOut) {
    plugInPad();
    EXPECT_EQ(countLogLines("gamepads: Virtual Controller connected"), 1);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    backend->pollEvents();
    EXPECT_TRUE(held(Key::PadA));
    EXPECT_TRUE(held(Key::PadLeft));
    EXPECT_EQ(stick(), fw::Vec2(1, 1));

    // A stick barely off the middle is the middle, in steps a recording can follow.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 200);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 16384);
    backend->pollEvents();
    EXPECT_FALSE(held(Key::PadLeft));
    EXPECT_EQ(stick(), fw::Vec2(0, -0.5f));

    SDL_JoystickClose(std::exchange(pad, nullptr));
    SDL_JoystickDetachVirtual(std::exchange(padIndex, -1));
    backend->pollEvents();
    EXPECT_EQ(countLogLines("gamepads: a pad went away"), 1);
    EXPECT_FALSE(held(Key::PadA));
    EXPECT_EQ(stick(), fw::Vec2());
}

}  // namespace
