// Where screens and popups send the player, by name: the title, the menu with or without its
// level list open, or a level by number. Which scene each destination is, only the game's map
// above the screens knows (App/ScreenMap); it hands the navigator its scene maker at start, and
// no screen includes another screen's scene.
#pragma once

namespace fw {
class Scene;
}

enum class Destination { Title, Menu, LevelList, Level };

class Navigator {
public:
    // Builds the scene of a destination (`level` counts from 0 and is read for Level only):
    // autoreleased, or null when it cannot be built.
    using SceneMaker = fw::Scene* (*)(Destination destination, int level);

    // The maker every request is answered by from now on.
    static void setSceneMaker(SceneMaker maker);
    // Puts the destination's scene in place of the running one, from the end of this frame;
    // false, with a log line, and the running scene stays when it cannot be built.
    static bool goTo(Destination destination, int level = 0);
};
