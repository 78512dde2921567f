// The game's sound in the browser opens on the player's first touch (web/sound.js calls
// dorvanteel_open_sound), not at the start: a phone's browser lets no sound out before a touch
// anyway, and opening it is a large part of the start.
#pragma once

// The sound stays closed until the first touch opens it.
void openSoundOnFirstTouch();
