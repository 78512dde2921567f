// The scenes' map: which scene each destination a screen may ask for is (the title, the menu,
// the menu with its level list open, a level). The only code that knows all three scenes; the
// screens reach one another through Navigator, which this map answers once installed.
#pragma once

#include "Popups/Navigator.h"

namespace fw {
class Scene;
}

class ScreenMap {
public:
    // The destination's scene, autoreleased; null when it cannot be built.
    static fw::Scene* sceneFor(Destination destination, int level);
    // Has the navigator answer by this map. The game does it at launch; tests and tools that go
    // from screen to screen do it too.
    static void install();
};
