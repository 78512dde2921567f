/*
 * Checks how a text is measured, rendered to a picture and drawn. Sizes are read straight from the
 * text, while drawing goes through helpers that visit it with a recording renderer and hand back
 * the first quad or its texture. Comparing texture pointers between visits tells whether the
 * picture was kept or rendered again. The remaining tests cover scaled outputs, line wrapping and
 * fonts that are missing or lack glyphs.
 */
#include "HeadlessTest.h"
#include "RecordingRenderer.h"

#include "scene/Texture.h"
#include "ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using fw::ui::Text;

class TextTest : public fwtest::HeadlessTest {};

// What the text draws, on an output of `scale` pixels per design point; null when nothing.
const fwtest::RecordingRenderer::Quad* drawnQuad(Text* text, float scale = 1) {
    // Static so that the returned pointer outlives the call. The next call empties the list it
    // points into.
    static fwtest::RecordingRenderer renderer;
    renderer.quads.clear();
    renderer.scale = scale;
    text->visit(&renderer, fw::Transform::identity(), 0, 255);
    return renderer.quads.empty() ? nullptr : &renderer.quads[0];
}

// The picture the text draws with, or null.
fw::Texture* drawnPicture(Text* text) {
    const fwtest::RecordingRenderer::Quad* quad = drawnQuad(text);
    return quad ? quad->texture : nullptr;
}

TEST_F(TextTest, SizeIsMeasuredAtOnceWithoutDrawing) {
    Text* shortText = Text::create("Level", "", 30);
    Text* longText = Text::create("Level twenty", "", 30);
    Text* bigger = Text::create("Level", "", 60);
    EXPECT_GT(shortText->getContentSize().width, 0);
    EXPECT_GT(shortText->getContentSize().height, 0);
    EXPECT_GT(longText->getContentSize().width, shortText->getContentSize().width);
    EXPECT_GT(bigger->getContentSize().height, shortText->getContentSize().height);
    // A change of string is measured at once too: the size must equal that of a text created with
    // the new string.
    shortText->setString("Level twenty");
    EXPECT_EQ(shortText->getContentSize(), longText->getContentSize());
}

// Rendering glyphs is the costly step, so setters given the value already held must leave the
// picture alone.
TEST_F(TextTest, PictureIsRenderedAgainOnlyWhenTheLookChanges) {
    struct Case {
        const char* what;
        std::function<void(Text*)> change;
        bool renders;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Text*) {}, false},
        {"the same text", [](Text* t) { t->setString("Score"); }, false},
        {"the same colour",
         [](Text* t) {
             // White is the colour a new text starts with, so this changes nothing.
             t->setTextColor({255, 255, 255, 255});
         },
         false},
        {"new text", [](Text* t) { t->setString("Best"); }, true},
        {"new colour",
         [](Text* t) {
             t->setTextColor({255, 0, 0, 255});
         },
         true},
        {"new size", [](Text* t) { t->setFontSize(40); }, true},
        {"new font", [](Text* t) { t->setFontName("Font/wqy-subset.ttf"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh text, so changes do not add up from one case to the next.
        Text* text = Text::create("Score", "", 30);
        // The first draw makes the picture that the change is measured against.
        fw::Texture* before = drawnPicture(text);
        ASSERT_NE(before, nullptr);
        c.change(text);
        EXPECT_EQ(drawnPicture(text) != before, c.renders);
    }
}

TEST_F(TextTest, AScaledOutputGetsGlyphsRenderedAtItsPixelsDrawnAtTheDesignSize) {
    Text* line = Text::create("Score", "", 30);
    Text* boxed = Text::create("Score", "", 30);
    // An odd width gives a fraction of a pixel at 0.75: 101 × 0.75 = 75.75, while a texture has
    // whole pixels.
    boxed->setTextAreaSize({101, 40});
    for (Text* text : {line, boxed}) {
        const fw::Size design = text->getContentSize();
        // One output finer than the design and one coarser.
        for (float scale : {2.0f, 0.75f}) {
            SCOPED_TRACE(scale);
            const auto* quad = drawnQuad(text, scale);
            const fw::Size pixels = quad->texture->getPixelSize();
            // Hinting at the other size moves the glyphs' ends by a few pixels.
            EXPECT_NEAR(pixels.width, design.width * scale, 4) << design.width;
            EXPECT_NEAR(pixels.height, design.height * scale, 4) << design.height;
            EXPECT_EQ(quad->source, fw::Rect(0, 0, pixels.width, pixels.height));
            // Unlike the loose check against the design size, this one is tight: the quad's size
            // comes from the picture's own pixels, so one texture pixel covers one output pixel
            // and the glyphs are not resampled.
            EXPECT_FLOAT_EQ(quad->size.width * scale, pixels.width);
            EXPECT_FLOAT_EQ(quad->size.height * scale, pixels.height);
            EXPECT_EQ(drawnQuad(text, scale)->texture, quad->texture) << "rendered once";
        }
        // Drawing at another scale must leave no trace in the design size or in later draws at
        // scale 1.
        EXPECT_EQ(drawnQuad(text)->texture->getPixelSize(), design) << "back at scale 1";
    }
    EXPECT_EQ(drawnQuad(boxed, 2)->texture->getPixelSize(), fw::Size(202, 80)) << "the box scaled";
}

// Two texts share the missing font, yet only one line is logged; the size falls back to zero
// rather than to a guess.
TEST_F(TextTest, MissingFontLogsOnceAndDrawsNothing) {
    Text* first = Text::create("Score", "Font/NoSuchFont.ttf", 30);
    Text* second = Text::create("Best", "Font/NoSuchFont.ttf", 30);
    EXPECT_EQ(drawnPicture(first), nullptr);
    EXPECT_EQ(drawnPicture(second), nullptr);
    EXPECT_EQ(first->getContentSize(), fw::Size());
    EXPECT_EQ(countLogLines("Font/NoSuchFont.ttf"), 1);
}

TEST_F(TextTest, WrappedTextGrowsByWholeLinesInsideItsWidth) {
    Text* oneLine = Text::create("word", "", 24);
    Text* wrapped = Text::create("word word word word word word", "", 24);
    // Room for two words but not three, so six words make three lines. A height of 0 lets the box
    // grow with its lines.
    wrapped->setTextAreaSize({oneLine->getContentSize().width * 2.5f, 0});
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, oneLine->getContentSize().width * 2.5f);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, oneLine->getContentSize().height * 3);
    // Ideographs break anywhere, spaces or not.
    Text* chinese = Text::create("钻石不足钻石不足", "", 24);
    float wide = chinese->getContentSize().width;
    // Half the width and one more: all eight ideographs cannot fit on one line, and there is no
    // space to break at, so at least two lines are needed.
    chinese->setTextAreaSize({wide / 2 + 1, 0});
    EXPECT_GE(chinese->getContentSize().height, oneLine->getContentSize().height * 2);
}

TEST_F(TextTest, GlyphsTheDefaultFontLacksComeFromTheFallbackFont) {
    // Without the fallback, every missing glyph would draw the same empty box.
    Text* chinese = Text::create("钻石不足", "", 30);
    // Names the fallback font directly. Equal widths show that the default font's missing glyphs
    // were taken from it.
    Text* alone = Text::create("钻石不足", "Font/wqy-subset.ttf", 30);
    EXPECT_FLOAT_EQ(chinese->getContentSize().width, alone->getContentSize().width);
    EXPECT_NE(drawnPicture(chinese), nullptr);
}

TEST_F(TextTest, DescriptionHasTheText) {
    nlohmann::json out;
    Text::create("钻石不足", "", 24)->describe(out);
    EXPECT_EQ(out["text"], "钻石不足");
    EXPECT_EQ(out["enabled"], true);
}

}  // namespace
