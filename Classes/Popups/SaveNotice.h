// The popup that says the player's progress cannot be saved right now, and why, over whatever
// screen is open; once it is read play goes on, kept in memory and saved at the next save that
// works. It shows once: its button puts it away, and it goes by itself when a save succeeds
// again. Every scene follows it from its initialiser to its destructor.
#pragma once

#include "scene/Scene.h"

class SaveNotice : public fw::Layer {
public:
    // Shows the notice on `scene` now when it is due, and whenever it falls due while the scene
    // lives; takes it away when it is no longer due. `unfollow` before the scene goes.
    static void follow(fw::Scene* scene);
    static void unfollow(fw::Scene* scene);
    // The notice on `scene`, or null.
    static SaveNotice* on(const fw::Scene* scene);

    fw::Node* layout = nullptr;  // child

protected:
    SaveNotice() = default;
    ~SaveNotice() override;

private:
    static SaveNotice* create();
    bool initSaveNotice();
    // Shows, takes away or keeps the notice on `scene`, as saving stands.
    static void refresh(fw::Scene* scene);
};
