// The picture inside a button or image view: a child sprite showing a file or a sprite-sheet
// frame, stretched over the widget's box.
#pragma once

#include "ui/Widget.h"

#include <string>

namespace fw {
class Sprite;
}

namespace fw::ui {

// Shows `name` (a file, or a frame of the sprite-frame cache) in `sprite`; "" shows nothing.
// A missing picture draws nothing after one log line.
void showPicture(Sprite* sprite, const std::string& name, TextureResType type);
// The picture's own size, or (0, 0) when it shows nothing.
Size pictureSize(const Sprite* sprite);
// Centres `sprite` in a box of `box` and stretches it to fill the box, times `zoom`.
void fitPicture(Sprite* sprite, const Size& box, float zoom = 1);

}  // namespace fw::ui
