// The digit label as a layout widget: a LabelAtlas inside a widget.
#pragma once

#include "ui/Widget.h"

#include <string>

namespace fw {
class LabelAtlas;
}

namespace fw::ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap);
    bool init() override;
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                     int itemHeight, const std::string& startCharMap);
    // Does nothing until setProperty has made a label; after that it also updates the content
    // size.
    void setString(const std::string& text);
    // The reference may belong to the label, so copy the text before calling setProperty, which
    // replaces the label.
    const std::string& getString() const;
    void describe(nlohmann::json& out) const override;

protected:
    TextAtlas();

private:
    // Null until setProperty succeeds, and again if a later call fails.
    LabelAtlas* label_ = nullptr;  // child
};

}  // namespace fw::ui
