// Where the player's input enters the game, from the window or from a script: touches, keys, pad
// buttons and the pad's stick go to the event dispatcher, focus changes to the application. A
// session recording hears each one here.
#pragma once

#include "base/Types.h"
#include "input/EventDispatcher.h"

namespace fw::input {

void touch(EventDispatcher::Phase phase, int id, Vec2 point);
void key(Key key, bool down);
// The stick's place, x right and y up, each from -1 to 1; a place it holds already is no news.
void stick(Vec2 position);
// The game going to the background (true) or coming back; false when there is no application.
bool focus(bool background);

}  // namespace fw::input
