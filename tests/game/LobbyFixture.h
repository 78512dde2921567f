// The lobby's screens on a plain scene of their own, over the level fixture's tables and a new
// player's fields (both put back afterwards), with readers for the texts and pictures of their
// layouts.
#pragma once

#include "LevelFixture.h"

#include "scene/Sprite.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <string>

namespace lobbytest {

class LobbyFixture : public leveltest::LevelFixture {
protected:
    // Adds the screen `make` creates to a fresh running scene and shows one frame.
    template <class Make>
    auto* openOnScene(Make make) {
        holder = fw::Scene::create();
        runScene(holder);
        auto* screen = make();
        if (screen) holder->addChild(screen);
        advance();
        return screen;
    }

    static std::string textOf(const fw::Node* root, int tag) {
        fw::Node* node = root ? root->getChildByTag(tag) : nullptr;
        if (auto* text = dynamic_cast<fw::ui::Text*>(node)) return text->getString();
        if (auto* digits = dynamic_cast<fw::ui::TextAtlas*>(node)) return digits->getString();
        return "?";
    }
    static std::string pictureOf(const fw::Node* root, int tag) {
        fw::Node* node = root ? root->getChildByTag(tag) : nullptr;
        if (auto* sprite = dynamic_cast<fw::Sprite*>(node)) return sprite->getPictureName();
        if (auto* image = dynamic_cast<fw::ui::ImageView*>(node)) return image->getPicture();
        return "?";
    }

    fw::Scene* holder = nullptr;
};

}  // namespace lobbytest
