/*
 * Checks a label that cuts its glyphs out of one picture strip. A character's cell is its code
 * minus that of the start character, and its place in the line is the sum of the advances before
 * it. Drawing goes to a recording renderer, so the tests look at source rectangles and left edges,
 * not at pixels. The size follows the text even where nothing can be drawn.
 */
#include "HeadlessTest.h"
#include "RecordingRenderer.h"
#include "TestPictures.h"

#include "scene/LabelAtlas.h"
#include "storage/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

// Glyphs "0123456789:" of 8 × 12.
class LabelAtlasTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        folder_ = fwtest::makeTempDir("dorvanteel-glyphs-");
        fw::Files::getInstance()->addSearchPath(folder_, true);
        // 88 pixels hold 11 cells of 8, for the characters from '0' to ':'.
        fwtest::writePicture(folder_ + "/digits.png", 88, 12,
                             {{{0, 0, 88, 12}, {255, 255, 255, 255}}});
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    std::string folder_;
};

TEST_F(LabelAtlasTest, ContentSizeIsGlyphWidthTimesLengthByGlyphHeight) {
    const std::pair<const char*, float> cases[] = {{"", 0}, {"7", 8}, {"12:30", 40}, {"9x9", 24}};
    fw::LabelAtlas* label = fw::LabelAtlas::create("", "digits.png", 8, 12, '0');
    for (const auto& [text, width] : cases) {
        label->setString(text);
        EXPECT_EQ(label->getContentSize(), fw::Size(width, 12)) << text;
        EXPECT_EQ(label->getString(), text);
    }
}

TEST_F(LabelAtlasTest, EachCharacterDrawsItsGlyphAndUnknownOnesOnlyTakeTheirPlace) {
    fw::LabelAtlas* label = fw::LabelAtlas::create("1x:/", "digits.png", 8, 12, '0');
    fwtest::RecordingRenderer renderer;
    label->visit(&renderer, fw::Transform::identity(), 0, 255);
    // '1' is cell 1, at x 8. 'x' lies past the last cell and '/' is one before '0', so neither is
    // drawn, but 'x' still takes its 8 and puts ':' (cell 10, at x 80) at 16.
    ASSERT_EQ(renderer.quads.size(), 2u);
    EXPECT_EQ(renderer.quads[0].source, fw::Rect(8, 0, 8, 12));
    EXPECT_FLOAT_EQ(renderer.quads[0].transform.tx, 0);
    EXPECT_EQ(renderer.quads[1].source, fw::Rect(80, 0, 8, 12));
    EXPECT_FLOAT_EQ(renderer.quads[1].transform.tx, 16);
    nlohmann::json out;
    label->describe(out);
    EXPECT_EQ(out["text"], "1x:/");
}

TEST_F(LabelAtlasTest, MissingGlyphPictureDrawsNothingAndKeepsItsSize) {
    fw::LabelAtlas* label = fw::LabelAtlas::create("123", "Font/none.png", 8, 12, '0');
    ASSERT_NE(label, nullptr);
    fwtest::RecordingRenderer renderer;
    label->visit(&renderer, fw::Transform::identity(), 0, 255);
    EXPECT_TRUE(renderer.quads.empty());
    EXPECT_EQ(label->getContentSize(), fw::Size(24, 12));
    EXPECT_EQ(countLogLines("Font/none.png"), 1);
}

TEST_F(LabelAtlasTest, AnAdvancesFileBesideThePictureSetsHowFarEachGlyphMoves) {
    std::ofstream(folder_ + "/digits.json") << R"({"advances": {"1": 4, ":": 2}})";
    fw::LabelAtlas* label = fw::LabelAtlas::create("1:2", "digits.png", 8, 12, '0');
    EXPECT_EQ(label->getContentSize(), fw::Size(4 + 2 + 8, 12)) << "unlisted glyphs: a whole cell";
    fwtest::RecordingRenderer renderer;
    label->visit(&renderer, fw::Transform::identity(), 0, 255);
    ASSERT_EQ(renderer.quads.size(), 3u);
    // Each cell centred on its advance.
    const float lefts[] = {-2, 4 - 3, 6};
    // For "1" with advance 4 the left edge is (4 - 8) / 2 = -2. The ":" starts at 4 with advance
    // 2, which gives 4 + (2 - 8) / 2 = 1. The "2" starts at 6 and fills its cell.
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(renderer.quads[i].transform.tx, lefts[i]) << i;

    // Without "advances" the file costs one log line and glyphs are a whole cell wide again: 3 * 8
    // = 24.
    std::ofstream(folder_ + "/digits.json") << R"({"widths": []})";
    label = fw::LabelAtlas::create("1:2", "digits.png", 8, 12, '0');
    EXPECT_EQ(label->getContentSize(), fw::Size(24, 12));
    EXPECT_EQ(countLogLines("digits.json"), 1);
}

}  // namespace
