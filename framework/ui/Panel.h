// A plain layout widget: a box that groups widgets and may be filled with one colour. Its anchor
// is the bottom-left corner, and it takes no touches unless made touchable.
#pragma once

#include "ui/Widget.h"

namespace fw::ui {

class Panel : public Widget {
public:
    static Panel* create();
    // A clear colour (the default) fills nothing.
    void setBackgroundColor(const Color4B& color) { background_ = color; }
    const Color4B& getBackgroundColor() const { return background_; }
    void draw(Renderer* renderer, const Transform& transform, uint32_t flags) override;

protected:
    Panel();

private:
    Color4B background_{0, 0, 0, 0};
};

}  // namespace fw::ui
