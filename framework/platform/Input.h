// Where the player's input enters the game, from the window or from a script: touches go to the
// event dispatcher, focus changes to the application. A session recording hears each one here.
#pragma once

#include "base/Types.h"
#include "input/EventDispatcher.h"

namespace fw::input {

void touch(EventDispatcher::Phase phase, int id, Vec2 point);
// The game going to the background (true) or coming back; false when there is no application.
bool focus(bool background);

}  // namespace fw::input
